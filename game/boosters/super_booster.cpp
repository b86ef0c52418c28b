/*
 * Starts the super boost from a button press and cancels the boost routine when the level fails,
 * so a boost cut short that way raises no onSuperBoostExit.
 */
#include "game/boosters/super_booster.h"

#include "game/core/game_managers.h"
#include "game/player/spider_handler.h"
#include "platform/content.h"
#include "platform/ui.h"

namespace game {

SPIDER_COMPONENT(SuperBooster);
SPIDER_CLICK_ACTION(SuperBooster, ApplyBooster);

engine::OwnedEvent<SuperBooster, float> SuperBooster::onSuperBoostEnter;
engine::OwnedEvent<SuperBooster> SuperBooster::onSuperBoostExit;

void SuperBooster::onCreate() {
    instance_ = this;
    GameManagers::onLevelFail.add(this, [this] { StopBoost(); });
}

void SuperBooster::onDestroy() {
    onSuperBoostEnter.clear();
    onSuperBoostExit.clear();
}

void SuperBooster::ApplyBooster() {
    if (!spiderHandler || RunOver()) return;
    // Saving comes before StartBoost because the routine takes these values as the resting speeds
    // when no other boost runs.
    SaveRestoreValues();
    spiderHandler->booster->play();
    PlayBoosterFeedback();
    StartBoost();
}

} // namespace game
