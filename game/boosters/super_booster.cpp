#include "game/boosters/super_booster.h"

#include "game/core/game_managers.h"
#include "game/player/spider_handler.h"
#include "platform/content.h"
#include "platform/ui.h"

namespace game {

SPIDER_COMPONENT(SuperBooster);
SPIDER_CLICK_ACTION(SuperBooster, ApplyBooster);

engine::OwnedEvent<SuperBooster, float> SuperBooster::onSupperBoostEnter;
engine::OwnedEvent<SuperBooster> SuperBooster::onSupperBoostExit;

void SuperBooster::onCreate() {
    instance = this;
    GameManagers::onLevelFail.add(this, [this] { KillAllAnimation(); });
}

void SuperBooster::onDestroy() {
    onSupperBoostEnter.clear();
    onSupperBoostExit.clear();
}

void SuperBooster::ApplyBooster() {
    if (!spiderHandler) return;
    SaveRestoreValues();
    spiderHandler->booster->play();
    PlayBoosterFeedback();
    StartBoost();
}

} // namespace game
