#pragma once
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/physics.h"

namespace game {

class SpiderHandler;

/// Food on the track: the spider running into it is paid cashAmount coins and the food vanishes.
/// It never feeds the growth bar.
class Food : public engine::Component {
public:
    /// The spider that ate it.
    engine::Ref<SpiderHandler> spiderHandler;
    /// Coins paid when eaten.
    int cashAmount = 0;

    void visitFields(engine::Fields& f) override { f("cashAmount", cashAmount); }
    void onTriggerEnter(engine::Collider& other) override;
};

} // namespace game
