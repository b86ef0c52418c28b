/*
 * Restarts both flag tweens each time GameManagers raises onGameplay; a flag reference that yields
 * null is skipped, so either may stay unset.
 */
#include "game/variants/start_point.h"

#include "game/core/game_managers.h"
#include "platform/content.h"

namespace game {

SPIDER_COMPONENT(StartPoint);

void StartPoint::onCreate() {
    GameManagers::onGameplay.add(this, [this] { OnraceStart(); });
}

void StartPoint::OnraceStart() {
    if (engine::TweenAnimation* flag = flag1.get()) flag->restart();
    if (engine::TweenAnimation* flag = flag2.get()) flag->restart();
}

} // namespace game
