/*
 * Starts a timed boost when the spider touches the pad, and stops it when the level fails.
 */
#include "game/boosters/speed_booster.h"

#include "game/core/game_managers.h"
#include "game/player/spider_handler.h"
#include "platform/content.h"
#include "platform/physics.h"

namespace game {

SPIDER_COMPONENT(SpeedBooster);

// The pad takes its spider from the touching collider.
void SpeedBooster::visitFields(engine::Fields& f) {
    f("boosterSpeed", boosterSpeed)("boosterTime", boosterTime)("collider", collider);
}

void SpeedBooster::onCreate() {
    GameManagers::onLevelFail.add(this, [this] { StopBoost(); });
}

void SpeedBooster::onTriggerEnter(engine::Collider& other) {
    SpiderHandler* spider = other.gameObject().getComponent<SpiderHandler>();
    if (!spider || RunOver()) return;
    spiderHandler = spider;
    SaveRestoreValues();
    // Switched off only after an accepted touch, so the pad works once; other colliders, or a
    // touch after the run is over, leave it on.
    collider->setEnabled(false);
    PlayBoosterFeedback();
    StartBoost();
}

} // namespace game
