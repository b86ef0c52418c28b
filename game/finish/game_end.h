#pragma once
#include "platform/engine.h"
#include "platform/physics.h"

namespace game {

/// The last trigger of the end area: a spider that ate the whole line completes the level here.
/// Acts on the spider's first entry only.
class GameEnd : public engine::Component {
public:
    void onTriggerEnter(engine::Collider& other) override;

private:
    bool reached_ = false;
};

} // namespace game
