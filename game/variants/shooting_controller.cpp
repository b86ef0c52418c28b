/*
 * Turns the game's start, win and fail events into the canShoot flag and asks the gun for a shot
 * on each update while it is set.
 */
#include "game/variants/shooting_controller.h"

#include "game/core/game_managers.h"
#include "game/variants/firing_system.h"
#include "platform/content.h"

namespace game {

SPIDER_COMPONENT(ShootingController);

void ShootingController::visitFields(engine::Fields& f) { f("shootTarget", shootTarget)("firingSystem", firingSystem); }

int ShootingController::BounceLevel() { return engine::prefs().getInt("BounceLevel"); }

void ShootingController::onCreate() {
    // Counted on creation, so a load counts even if play never starts.
    engine::prefs().setInt("BounceLevel", BounceLevel() + 1);
    GameManagers::onGameplay.add(this, [this] { BounceLevelStart(); });
    GameManagers::onLevelComplete.add(this, [this] { CompleteLevel(); });
    GameManagers::onLevelFail.add(this, [this] { FailLevel(); });
}

void ShootingController::onUpdate() {
    if (!canShoot) return;
    FiringSystem* gun = firingSystem.get();
    const engine::Transform* target = shootTarget.get();
    // The position is read anew every frame, so a moving target stays aimed at.
    if (gun && target) gun->Shot(target->position());
}

} // namespace game
