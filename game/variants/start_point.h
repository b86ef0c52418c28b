#pragma once
#include "platform/engine.h"
#include "platform/tween.h"

namespace game {

/// The two start flags of a race, waved again when the race starts.
class StartPoint : public engine::Component {
public:
    engine::Ref<engine::TweenAnimation> flag1, flag2;

    void OnraceStart();

    void visitFields(engine::Fields& f) override { f("flag1", flag1)("flag2", flag2); }
    void onCreate() override;
};

} // namespace game
