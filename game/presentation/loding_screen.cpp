#include "game/presentation/loding_screen.h"

#include "game/presentation/bar_fill.h"

namespace game {

SPIDER_COMPONENT(LodingScreen);

void LodingScreen::visitFields(engine::Fields& f) {
    f("sceneToLoad", sceneToLoad)("LoadingScreen", LoadingScreen)("minTimeToComplete", minTimeToComplete);
}

void LodingScreen::onStart() {
    LoadingScreen->setFillAmount(0.0f);
    startRoutine(Load(), "Load");
}

engine::Routine LodingScreen::Load() {
    BarFill fill;
    while (fill.advance(*LoadingScreen, minTimeToComplete)) co_await engine::nextFrame();
    operation = engine::current().loadSceneAsync(sceneToLoad);
    if (!operation) co_return; // not in the build list: the error line says so
    operation->allowActivation = false;
    while (operation->progress() < 0.9f) co_await engine::nextFrame();
    LoadingScreen->setFillAmount(1.0f);
    co_await engine::waitSeconds(1.0f);
    DoneLoading = true;
}

// Asked every frame until the new scene replaces this one. Scene loads are single-scene, so the
// activation itself removes the start-up scene (build index 0); nothing is left to unload.
void LodingScreen::onUpdate() {
    if (!DoneLoading || !operation) return;
    operation->allowActivation = true;
}

} // namespace game
