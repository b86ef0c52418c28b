/*
 * Resumes free play from two buttons, either without the health bar or with faster movement; both
 * go through the health system's StartFreePlay.
 */
#include "game/boosters/free_play_booster.h"

#include "game/freeplay/free_play_health_system.h"
#include "platform/ui.h"

namespace game {

SPIDER_COMPONENT(FreePlayBooster);
SPIDER_CLICK_ACTION(FreePlayBooster, ApplyShield);
SPIDER_CLICK_ACTION(FreePlayBooster, BoostSpeed);
SPIDER_CLICK_ACTION(FreePlayBooster, ApplyShieldOnAd);
SPIDER_CLICK_ACTION(FreePlayBooster, ApplySpeedOnAd);

void FreePlayBooster::visitFields(engine::Fields& f) {
    f("healthSystem", healthSystem)("freeplayBehaviour", freePlayBehaviour);
    f("boosterForwardSpeed", boosterForwardSpeed)("boosterRotationSpeed", boosterRotationSpeed);
}

void FreePlayBooster::onStart() {
    // Keeps the first live instance; a later one takes over only when the reference has become
    // empty.
    if (!instance_) instance_ = this;
}

void FreePlayBooster::ApplyShield() {
    healthSystem->StartFreePlay();
    healthSystem->healthObject->setActive(false);
}

void FreePlayBooster::BoostSpeed() {
    // Both speeds are set before play resumes, and no copy of the old ones is kept here.
    freePlayBehaviour->forwardSpeed = boosterForwardSpeed;
    freePlayBehaviour->rotationSpeed = boosterRotationSpeed;
    healthSystem->StartFreePlay();
}

} // namespace game
