#pragma once
#include "game/player/spider_behaviour.h"

namespace game {

/// The runner's steering: every physics step while it has control, moves the spider sideways in
/// its follower's frame by the "Horizontal" axis times moveSpeed, clamped to movementRange.
class Movement : public SpiderBehaviour {
public:
    float moveSpeed = 2.0f;

    void DoUpdate() override {}
    void DoFixedUpdate() override;
    void visitFields(engine::Fields& f) override;
};

} // namespace game
