/*
 * Drives a zone's bounce: the needle restarts it on entering and rewinds it on leaving, and a
 * missing animation is skipped.
 */
#include "game/finish/bar_multipliers.h"

namespace game {

SPIDER_COMPONENT(BarMultipliers);

void BarMultipliers::visitFields(engine::Fields& f) { f("bonusMultiplier", bonusMultiplier)("bounceAnim", bounceAnim); }

void BarMultipliers::StartAnimation() {
    if (engine::TweenAnimation* bounce = bounceAnim.get()) bounce->restart();
}

void BarMultipliers::StopAnim() {
    if (engine::TweenAnimation* bounce = bounceAnim.get()) bounce->rewind();
}

} // namespace game
