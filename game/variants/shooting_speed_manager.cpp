/*
 * Checks the speed profile on creation, then on start applies the saved step to it and saves the
 * next one.
 */
#include "game/variants/shooting_speed_manager.h"

#include "game/economy/move_speed_upgrade.h"
#include "game/variants/designer_error.h"
#include "platform/content.h"

namespace game {

SPIDER_COMPONENT_AS(ShootingSpeedManager, "ShootingSpeedmanager");

void ShootingSpeedManager::visitFields(engine::Fields& f) { f("speedUpgrade", speedUpgrade); }

int ShootingSpeedManager::SpeedProgress() { return engine::prefs().getInt("SpeedProgress"); }

void ShootingSpeedManager::onCreate() {
    std::string problem = VariantSpeedProfileProblem(speedUpgrade.get());
    // The empty problem text is tested first because it shows that the profile passed its check
    // and can be dereferenced.
    if (problem.empty() && (!speedUpgrade->moveSpeedSheet || speedUpgrade->moveSpeedSheet->speedSheet.empty()))
        problem = "speed profile has an empty speed sheet";
    if (problem.empty()) return;
    refused_ = true; // the frame goes on until the program ends: nothing may be saved meanwhile
    RefuseDesignerError(*this, "speedUpgrade", problem);
}

void ShootingSpeedManager::onStart() {
    if (refused_) return;
    MoveSpeedUpgrade* profile = speedUpgrade.get();
    const int steps = static_cast<int>(profile->moveSpeedSheet->speedSheet.size());
    // With four steps a saved 4 is pulled back to 3, step 3 is applied and 4 is saved again, so
    // the last step repeats on later loads.
    if (SpeedProgress() >= steps) engine::prefs().setInt("SpeedProgress", steps - 1);
    profile->UpgradeThisProfile(SpeedProgress());
    engine::prefs().setInt("SpeedProgress", SpeedProgress() + 1);
}

} // namespace game
