#pragma once
#include "game/core/ipooled.h"
#include "platform/content.h"
#include "platform/effects.h"
#include "platform/engine.h"

namespace game {

/// One pooled effect object: plays its particle system and goes back to its pool 1 s later.
class Particle : public engine::Component, public IPooled<Particle> {
public:
    engine::Ref<engine::ParticleSystem> particle;

    /// Returns this effect to its pool after 1 s of game time.
    void StartTimer();
    void FreePool();

    void visitFields(engine::Fields& f) override { f("particle", particle); }

private:
    engine::Routine ReturnLater();
};

} // namespace game
