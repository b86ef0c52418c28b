/*
 * Hands an effect back to its pool one second after StartTimer; without a pool, FreePool does
 * nothing.
 */
#include "game/feedback/particle.h"

#include "game/core/object_pooler.h"

namespace game {

SPIDER_COMPONENT(Particle);

void Particle::StartTimer() { startRoutine(ReturnLater(), "FreePool"); }

void Particle::FreePool() {
    if (pool) pool->Free(this);
}

engine::Routine Particle::ReturnLater() {
    co_await engine::waitSeconds(1.0f);
    FreePool();
}

} // namespace game
