/*
 * Flies a pooled projectile from Trigger until it hits something or its time runs out; both ends
 * go through ReturnToPool. The isFree flag marks whether it is in flight, and Trigger must clear
 * it before contacts count.
 */
#include "game/variants/bullet.h"

#include "game/core/object_pooler.h"
#include "game/player/idamageable.h"
#include "platform/content.h"

#include <glm/geometric.hpp>

namespace game {

SPIDER_COMPONENT(Bullet);

void Bullet::visitFields(engine::Fields& f) {
    f("speed", speed)("visual", visual)("trailRenderer", trailRenderer)("rigidbody", rigidbody)("lifeTime", lifeTime);
}

void Bullet::onStart() {
    // A body bound in the content wins over the object's own.
    if (!rigidbody) rigidbody = getComponent<engine::Rigidbody>();
    if (engine::Rigidbody* body = rigidbody.get()) body->setUseGravity(false);
}

void Bullet::Trigger(glm::vec3 flightDirection) {
    isFree = false;
    if (engine::Rigidbody* body = rigidbody.get()) body->setVelocity(glm::vec3(0.0f));
    direction = flightDirection;
}

void Bullet::onFixedStep() {
    const float step = engine::time().fixedDeltaTime;
    // Speed is scaled by the step: 1000 at a step of 0.02 gives a velocity of 20.
    if (engine::Rigidbody* body = rigidbody.get()) body->setVelocity(direction * speed * step);
    if (glm::dot(direction, direction) > 0.0f) transform().lookAt(transform().position() + glm::normalize(direction));
    lifeTime -= step;
    if (lifeTime >= 0.0f) return;
    ReturnToPool();
    if (engine::TrailRenderer* trail = trailRenderer.get()) trail->clear();
    // Trigger does not reset the timer, so it is refilled here for the next flight.
    lifeTime = kLaterLifeTime;
}

void Bullet::onTriggerEnter(engine::Collider& other) {
    // Later contacts of a spent bullet are ignored, so it does no second damage.
    if (isFree) return;
    if (IDamageable* target = other.gameObject().getComponent<IDamageable>()) {
        lifeTime = kLaterLifeTime;
        target->Damage(static_cast<float>(damage), glm::vec3(0.0f));
    }
    ReturnToPool();
}

void Bullet::ReturnToPool() {
    if (!isFree && pool) pool->Free(this);
    isFree = true;
}

void Bullet::SetColor(engine::Color color) {
    if (engine::MeshRenderer* mesh = visual.get()) mesh->color = color;
    if (engine::TrailRenderer* trail = trailRenderer.get()) trail->color = color;
}

void Bullet::EnableTrail(bool enable) {
    if (engine::TrailRenderer* trail = trailRenderer.get()) trail->setEnabled(enable);
}

} // namespace game
