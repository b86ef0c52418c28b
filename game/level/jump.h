#pragma once
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/tween.h"

namespace game {

/// A jump pad: whoever runs onto it is thrown in one arc to the landing point, its body kept
/// kinematic while in the air. The player's jump also shakes the camera and vibrates.
class Jump : public engine::Component {
public:
    /// The landing point; its world position is read when each jump starts.
    engine::Ref<engine::Transform> jumpTarget;
    /// Height of the arc in world units.
    float jumpHeight = 2.0f;
    /// Duration of the jump in seconds.
    float jumpSpeed = 1.0f;
    /// The pad's bounce, restarted at every jump.
    engine::Ref<engine::TweenAnimation> trampolineAnimation;

    /// One jump of player to the landing point; the body turns non-kinematic again on landing,
    /// unless the run has ended meanwhile (a parked or failed spider stays as it was left).
    void Action(engine::Transform& player, engine::Rigidbody& rigidbody, bool isPlayer = false);

    void visitFields(engine::Fields& f) override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    static constexpr float kOnMark = 0.01f;        ///< off its follower by less than this is on the mark
    static constexpr float kCatchUpSeconds = 0.3f; ///< time to run back onto the mark after landing
    static void CatchUpWithFollower(engine::Transform& spider);
};

} // namespace game
