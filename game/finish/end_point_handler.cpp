/*
 * Plays the confetti when an object with a SpiderHandler enters at a sufficient level. No flag is
 * kept, so another qualifying entry plays it again.
 */
#include "game/finish/end_point_handler.h"

#include "game/player/spider_handler.h"

namespace game {

SPIDER_COMPONENT(EndPointHandler);

void EndPointHandler::visitFields(engine::Fields& f) { f("spiderLevel", spiderLevel)("conffeti", confetti); }

void EndPointHandler::onTriggerEnter(engine::Collider& other) {
    const SpiderHandler* spider = other.gameObject().getComponent<SpiderHandler>();
    if (spider && CanInteract(spider->currentSpiderLevel)) confetti->play();
}

} // namespace game
