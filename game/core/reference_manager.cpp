/*
 * Registers the scene registry as a component and ties its references to the keys that fill them.
 */
#include "game/core/reference_manager.h"

#include "game/boosters/shield_boost.h"
#include "game/freeplay/player_shifting.h"
#include "game/freeplay/power_system.h"
#include "game/level/level_handler.h"
#include "game/player/spider_controller.h"
#include "game/player/spider_handler.h"
#include "game/presentation/camera_state_controller.h"
#include "game/presentation/ui_handler.h"
#include "game/variants/bonus_level_gates.h"
#include "game/variants/portal_manager.h"

namespace game {

SPIDER_COMPONENT_AS(ReferenceManager, "RefrenceManager");

// lastUpgradeType is not listed, so it starts as None and changes only at run time.
void ReferenceManager::visitFields(engine::Fields& f) {
    f("mainCam", mainCam)("levelHandler", levelHandler)("spiderController", spiderController);
    // The key cameraSateController is spelled differently from its field, so renaming the field
    // must leave the key matching the scene data.
    f("cameraSateController", cameraStateController)("uiManager", uiManager)("spiderHandler", spiderHandler);
    f("shieldBoost", shieldBoost)("playerShifting", playerShifting)("powerSystem", powerSystem);
    f("bonusLevelGates", bonusLevelGates)("portalManager", portalManager);
}

} // namespace game
