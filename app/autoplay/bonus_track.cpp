/*
 * Looks on the spider's direct parent for a follower that has a spline, and falls back to the
 * spider's own splineMove.
 */
#include "app/autoplay/bonus_track.h"

#include "game/player/spider_controller.h"
#include "platform/spline.h"

engine::SplineFollower* carrierOf(const game::SpiderController& spider) {
    if (const engine::Transform* parent = spider.transform().parent())
        if (auto* bonus = parent->gameObject().getComponent<engine::SplineFollower>(); bonus && bonus->spline)
            return bonus;
    return spider.splineMove.get();
}
