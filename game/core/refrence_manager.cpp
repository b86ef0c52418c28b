/*
 * Registers the component that gathers a scene's shared references (camera, level, spider,
 * interface, shield boost) and binds each to the string key it is loaded under, so a key must stay
 * as spelled even if its member is renamed.
 */
#include "game/core/refrence_manager.h"

#include "game/boosters/shield_boost.h"
#include "game/level/level_handler.h"
#include "game/player/spider_controller.h"
#include "game/player/spider_handler.h"
#include "game/presentation/camera_sate_controller.h"
#include "game/presentation/ui_handler.h"

namespace game {

SPIDER_COMPONENT(RefrenceManager);

void RefrenceManager::visitFields(engine::Fields& f) {
    f("mainCam", mainCam)("levelHandler", levelHandler)("spiderController", spiderController);
    f("cameraSateController", cameraSateController)("uiManager", uiManager)("spiderHandler", spiderHandler);
    f("shieldBoost", shieldBoost);
}

} // namespace game
