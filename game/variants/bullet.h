#pragma once
#include "game/core/ipooled.h"
#include "platform/effects.h"
#include "platform/engine.h"
#include "platform/physics.h"

namespace game {

/// A pooled projectile: flies along its direction on a body without gravity, and goes back to
/// its pool after touching anything its trigger meets (hurting it when it can be hurt) or when
/// its lifetime runs out.
class Bullet : public engine::Component, public IPooled<Bullet> {
public:
    float speed = 2500.0f;
    engine::Ref<engine::MeshRenderer> visual;
    engine::Ref<engine::TrailRenderer> trailRenderer;
    /// Taken from the object on the first frame when not set.
    engine::Ref<engine::Rigidbody> rigidbody;
    /// Seconds left before it goes back to its pool: the template's value for the first flight,
    /// 2 after that.
    float lifeTime = 2.0f;
    glm::vec3 direction{0.0f};
    int damage = 0;
    /// True while it rests in its pool.
    bool isFree = true;

    /// Sends it off along direction (world space, unit length or zero).
    void Trigger(glm::vec3 flightDirection);
    void SetColor(engine::Color color);
    void SetDamage(int amount) { damage = amount; }
    void EnableTrail(bool enable);

    void visitFields(engine::Fields& f) override;
    void onStart() override;
    void onFixedStep() override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    static constexpr float kLaterLifeTime = 2.0f;
    void ReturnToPool();
};

} // namespace game
