#include "game/core/scene_handler.h"

#include "game/core/reference_manager.h"
#include "game/economy/progression_system.h"
#include "game/feedback/vibration_manager.h"
#include "game/freeplay/player_shifting.h"
#include "platform/content.h"
#include "platform/ui.h"

namespace game {

SPIDER_COMPONENT(SceneHandler);
SPIDER_CLICK_ACTION(SceneHandler, ReloadScene);

void SceneHandler::onCreate() {
    ProgressionSystem::OnProgressionComplete.add(this, [this] { UpdateSceneStatus(); });
}

int SceneHandler::BounceLevel() { return engine::prefs().getInt("BounceLevel"); }
void SceneHandler::SetBounceLevel(int value) { engine::prefs().setInt("BounceLevel", value); }

// Keeps the free-play switch shut while this scene is left for a variant; a scene without a
// free-play area has an empty slot and nothing to shut, and the load goes ahead all the same.
static void closeFreePlay() {
    if (PlayerShifting* shifting = ReferenceManager::Instance()->playerShifting.get())
        shifting->isPlayerInBounceLevel = true;
}

void SceneHandler::ReloadScene() {
    if (updateScene) {
        closeFreePlay();
        ReloadSceneThroughIndex(2);
        return;
    }
    if (BounceLevel() < raceLevelOffset) {
        ReloadSceneThroughIndex(1);
        return;
    }
    closeFreePlay();
    ReloadSceneThroughIndex(3);
    SetBounceLevel(0);
}

void SceneHandler::ReloadSceneThroughIndex(int index) {
    engine::current().loadSceneAsync(index);
    VibrationManager::Instance()->MediumVibrate();
}

} // namespace game
