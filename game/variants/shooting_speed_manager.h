#pragma once
#include "platform/engine.h"

namespace game {

class MoveSpeedUpgrade;

/// Sets the player's speed step for a shooting level from "SpeedProgress" and advances it, up to
/// the last step of the level's speed profile.
class ShootingSpeedManager : public engine::Component {
public:
    /// The scene's speed profile of the player (an object of its own, not the runner's).
    engine::Ref<MoveSpeedUpgrade> speedUpgrade;

    static int SpeedProgress();

    void visitFields(engine::Fields& f) override;
    void onCreate() override;
    void onStart() override;

private:
    bool refused_ = false;
};

} // namespace game
