/*
 * Hides the pickup on the spider's touch, then lets a routine remove it.
 */
#include "game/boosters/magnet.h"

#include "game/player/spider_handler.h"

namespace game {

SPIDER_COMPONENT(Magnet);

void Magnet::visitFields(engine::Fields& f) { f("magnetTime", magnetTime)("visual", visual)("collider", collider); }

void Magnet::onTriggerEnter(engine::Collider& other) {
    SpiderHandler* spider = other.gameObject().getComponent<SpiderHandler>();
    if (!spider) return;
    spiderHandler = spider;
    visual->setActive(false);
    // With the trigger off, a second touch cannot start another removal.
    collider->setEnabled(false);
    startRoutine(RemoveAfterUse());
}

engine::Routine Magnet::RemoveAfterUse() {
    co_await engine::waitSeconds(magnetTime);
    // With magnetTime 5, the object goes 6 seconds after the touch.
    engine::destroy(&gameObject(), 1.0f);
}

} // namespace game
