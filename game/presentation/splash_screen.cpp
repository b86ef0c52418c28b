/*
 * Empties the bar, then fills it frame by frame in a routine.
 */
#include "game/presentation/splash_screen.h"

#include "game/presentation/bar_fill.h"

namespace game {

SPIDER_COMPONENT(SplashScreen);

void SplashScreen::onStart() {
    Loading->setFillAmount(0.0f);
    startRoutine(Fill(), "Fill");
}

engine::Routine SplashScreen::Fill() {
    BarFill fill;
    while (fill.advance(*Loading, minTimeToComplete)) co_await engine::nextFrame();
    Loading->setFillAmount(1.0f);
    // The full bar stays up one more second before DoneLoading turns true.
    co_await engine::waitSeconds(1.0f);
    DoneLoading = true;
}

} // namespace game
