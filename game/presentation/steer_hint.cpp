/*
 * Shows and hides the hint on the run's events, and watches the steering axis only while it is
 * shown.
 */
#include "game/presentation/steer_hint.h"

#include "game/core/game_managers.h"

#include <cmath>

namespace game {

SPIDER_COMPONENT(SteerHint);

void SteerHint::visitFields(engine::Fields& f) { f("hint", hint)("axisName", axisName)("steeredAxis", steeredAxis); }

void SteerHint::onCreate() { Show(false); }

void SteerHint::onStart() {
    GameManagers::onGameplay.add(this, [this] { Show(engine::prefs().getInt(kDoneKey) == 0); });
    GameManagers::onLevelComplete.add(this, [this] { Show(false); });
    GameManagers::onLevelFail.add(this, [this] { Show(false); });
}

void SteerHint::onUpdate() {
    // Steering to either side counts: at 0.05, an axis of -0.2 passes and 0.03 does not.
    if (!shown_ || std::abs(engine::current().input().axis(axisName)) < steeredAxis) return;
    engine::prefs().setInt(kDoneKey, 1);
    Show(false);
}

void SteerHint::Show(bool shown) {
    // Set even without a bound hint, so the first steer is still saved.
    shown_ = shown;
    if (engine::GameObject* h = hint.get()) h->setActive(shown);
}

} // namespace game
