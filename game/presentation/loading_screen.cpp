#include "game/presentation/loading_screen.h"

#include "game/ads/ad_manager.h"
#include "game/presentation/bar_fill.h"

namespace game {

SPIDER_COMPONENT_AS(LoadingScreen, "LodingScreen");

void LoadingScreen::visitFields(engine::Fields& f) {
    f("sceneToLoad", sceneToLoad)("LoadingScreen", LoadingBar)("minTimeToComplete", minTimeToComplete);
}

void LoadingScreen::onStart() {
    LoadingBar->setFillAmount(0.0f);
    startRoutine(Load(), "Load");
}

engine::Routine LoadingScreen::Load() {
    BarFill fill;
    while (fill.advance(*LoadingBar, minTimeToComplete)) co_await engine::nextFrame();
    // The ad manager brings in the main scene when its launch is done; a second load here would
    // race it, so the bar waits at its stop until then.
    if (ADManager::Instance()) co_return;
    operation = engine::current().loadSceneAsync(sceneToLoad);
    if (!operation) co_return; // not in the build list: the error line says so
    operation->allowActivation = false;
    while (operation->progress() < 0.9f) co_await engine::nextFrame();
    LoadingBar->setFillAmount(1.0f);
    co_await engine::waitSeconds(1.0f);
    DoneLoading = true;
}

// Asked every frame until the new scene replaces this one. Scene loads are single-scene, so the
// activation itself removes the start-up scene (build index 0); nothing is left to unload.
void LoadingScreen::onUpdate() {
    if (!DoneLoading || !operation) return;
    operation->allowActivation = true;
}

} // namespace game
