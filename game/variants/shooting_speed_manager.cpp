#include "game/variants/shooting_speed_manager.h"

#include "game/economy/move_speed_upgrade.h"
#include "game/variants/designer_error.h"
#include "platform/content.h"

namespace game {

SPIDER_COMPONENT_AS(ShootingSpeedManager, "ShootingSpeedmanager");

void ShootingSpeedManager::visitFields(engine::Fields& f) { f("speedUpgrade", speedUpgrade); }

int ShootingSpeedManager::SpeedProgress() { return engine::prefs().getInt("SpeedProgress"); }

void ShootingSpeedManager::onCreate() {
    if (std::string problem = VariantSpeedProfileProblem(speedUpgrade.get()); !problem.empty())
        return RefuseDesignerError(*this, "speedUpgrade", problem);
    if (!speedUpgrade->moveSpeedSheet || speedUpgrade->moveSpeedSheet->speedSheet.empty())
        RefuseDesignerError(*this, "speedUpgrade", "speed profile has an empty speed sheet");
}

void ShootingSpeedManager::onStart() {
    MoveSpeedUpgrade* profile = speedUpgrade.get();
    if (!profile || !profile->moveSpeedSheet || profile->moveSpeedSheet->speedSheet.empty()) return;
    const int steps = static_cast<int>(profile->moveSpeedSheet->speedSheet.size());
    if (SpeedProgress() >= steps) engine::prefs().setInt("SpeedProgress", steps - 1);
    profile->UpgradeThisProfile(SpeedProgress());
    engine::prefs().setInt("SpeedProgress", SpeedProgress() + 1);
}

} // namespace game
