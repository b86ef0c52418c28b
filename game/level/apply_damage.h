#pragma once
#include "platform/content.h"
#include "platform/effects.h"
#include "platform/engine.h"
#include "platform/physics.h"

namespace game {

class FireObject;

/// The blast of a thrown power projectile: armed on landing, its volume switched on after a
/// delay; every eatable creature it touches within 0.2 s of the first is destroyed and feeds the
/// spider's growth bar as if eaten.
class ApplyDamage : public engine::Component {
public:
    /// The projectile's in-flight look, hidden on landing.
    engine::Ref<engine::GameObject> powerParticle;
    engine::Ref<engine::ParticleSystem> explosionEffect;
    /// The blast volume: off while the projectile flies.
    engine::Ref<engine::Collider> collider;
    /// Seconds (real time) from the landing until the blast volume switches on.
    float delay = 0.0f;
    /// Carries the projectile along its throw arc.
    engine::Ref<FireObject> fireObject;

    /// The landing: arms the blast, swaps the projectile's look for the explosion.
    void Explode();

    void visitFields(engine::Fields& f) override;
    void onTriggerEnter(engine::Collider& other) override;
};

} // namespace game
