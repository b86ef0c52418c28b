#include "game/core/scene_handler.h"

#include "game/feedback/vibration_manager.h"
#include "platform/content.h"
#include "platform/ui.h"

namespace game {

SPIDER_COMPONENT(SceneHandler);
SPIDER_CLICK_ACTION(SceneHandler, ReloadScene);

int SceneHandler::BounceLevel() { return engine::prefs().getInt("BounceLevel"); }
void SceneHandler::SetBounceLevel(int value) { engine::prefs().setInt("BounceLevel", value); }

void SceneHandler::ReloadScene() {
    if (updateScene) {
        ReloadSceneThroughIndex(2);
        return;
    }
    if (BounceLevel() < raceLevelOffset) {
        ReloadSceneThroughIndex(1);
        return;
    }
    ReloadSceneThroughIndex(3);
    SetBounceLevel(0);
}

void SceneHandler::ReloadSceneThroughIndex(int index) {
    engine::current().loadSceneAsync(index);
    VibrationManager::Instance()->MediumVibrate();
}

} // namespace game
