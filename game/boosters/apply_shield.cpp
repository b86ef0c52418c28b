/*
 * Turns the spider's first touch into a shield-ad request. Other colliders are ignored, and the
 * flag is set first, so a later contact cannot ask again.
 */
#include "game/boosters/apply_shield.h"

#include "game/boosters/shield_boost.h"
#include "game/core/reference_manager.h"
#include "game/player/spider_handler.h"

namespace game {

SPIDER_COMPONENT(ApplyShield);

void ApplyShield::onTriggerEnter(engine::Collider& other) {
    SpiderHandler* spider = other.gameObject().getComponent<SpiderHandler>();
    if (!spider || canHit) return;
    canHit = true;
    spiderHandler = spider;
    ReferenceManager::Instance()->shieldBoost->ApplyBoosterAD();
    gameObject().setActive(false);
}

} // namespace game
