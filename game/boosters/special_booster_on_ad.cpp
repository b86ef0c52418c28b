/*
 * Turns a click into a request for the Gameplay state; the component and its action are registered
 * under names other than their C++ ones.
 */
#include "game/boosters/special_booster_on_ad.h"

#include "game/core/game_managers.h"
#include "platform/content.h"
#include "platform/ui.h"

namespace game {

SPIDER_COMPONENT_AS(SpecialBoosterOnAd, "SpecialBossterOnAd");
SPIDER_CLICK_ACTION_AS(SpecialBoosterOnAd, StartRun, "ApplySpecialBoster");

void SpecialBoosterOnAd::onStart() {
    if (!instance_) instance_ = this;
}

void SpecialBoosterOnAd::StartRun() { GameManagers::changeGameState(GameState::Gameplay); }

} // namespace game
