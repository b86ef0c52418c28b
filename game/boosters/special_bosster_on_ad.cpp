/*
 * Requests the Gameplay state on a click and applies no booster itself; the first live instance to
 * start holds the static reference.
 */
#include "game/boosters/special_bosster_on_ad.h"

#include "game/core/game_managers.h"
#include "platform/content.h"
#include "platform/ui.h"

namespace game {

SPIDER_COMPONENT(SpecialBossterOnAd);
SPIDER_CLICK_ACTION(SpecialBossterOnAd, ApplySpecialBoster);

void SpecialBossterOnAd::onStart() {
    if (!Instance) Instance = this;
}

void SpecialBossterOnAd::ApplySpecialBoster() { GameManagers::changeGameState(GameState::Gameplay); }

} // namespace game
