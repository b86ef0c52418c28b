#pragma once
#include "platform/engine.h"

namespace game {

class FiringSystem;

/// Drives the spider's gun in play: a shot request at the target point every frame from the start
/// of play until the level is won or lost. Each scene load that holds one counts towards the
/// bounce-level rule ("BounceLevel"); without a firing system it only counts.
class ShootingController : public engine::Component {
public:
    /// The point the gun aims at.
    engine::Ref<engine::Transform> shootTarget;
    engine::Ref<FiringSystem> firingSystem;
    bool canShoot = false;

    /// Scene loads since the last bounce level.
    static int BounceLevel();

    void BounceLevelStart() { canShoot = true; }
    void CompleteLevel() { canShoot = false; }
    void FailLevel() { canShoot = false; }

    void visitFields(engine::Fields& f) override;
    void onCreate() override;
    void onUpdate() override;
};

} // namespace game
