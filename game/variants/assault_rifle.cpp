/*
 * Splits firing in two: onUpdate turns the held button into an aim point and Shot records it as a
 * request, while a routine started once turns requests into bullets at the weapon's pace. Reload
 * only refills the count and leaves a pending request alone.
 */
#include "game/variants/assault_rifle.h"

#include "platform/camera.h"
#include "platform/physics.h"

#include <stdexcept>

namespace game {

SPIDER_COMPONENT(AssaultRifle);

void AssaultRifle::onStart() {
    currentAmo = static_cast<float>(magSize);
    shotInterval_ = fireRate;
    pool_ = std::make_unique<ObjectPooler<Bullet>>();
    pool_->Initialize(magSize, *bullet);
    // A plain pointer to the pool that pool_ owns; it is valid only as long as pool_ keeps that
    // pool.
    pooler = pool_.get();
    startRoutine(FiringRoutine(), "Firing");
}

void AssaultRifle::onUpdate() {
    const engine::Input& input = engine::input();
    if (input.keyDown("r")) Reload();
    if (!input.keyHeld(engine::kSecondaryButton)) return;
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Ray ray = camera->screenPointToRay(input.pointerPosition());
    if (const auto hit = engine::physics().raycast(ray.origin, ray.direction)) Shot(hit->point);
}

void AssaultRifle::Reload() { currentAmo = static_cast<float>(magSize); }

void AssaultRifle::AddAmmo(float) { throw std::logic_error("AssaultRifle.AddAmmo is not implemented"); }

void AssaultRifle::Shot(glm::vec3 aimPoint) {
    if (currentAmo <= 0.0f) return;
    aimPoint_ = aimPoint;
    // A flag, not a queue: calls made during the wait merge into one shot at the latest aim point.
    shotRequested_ = true;
}

engine::Routine AssaultRifle::FiringRoutine() {
    for (;;) {
        co_await engine::waitUntil([this] { return shotRequested_; });
        shotRequested_ = false;
        if (Bullet* shot = pooler->GetNew()) {
            currentAmo -= 1.0f;
            const glm::vec3 muzzle = muzzlePoint->position();
            shot->transform().setPosition(muzzle);
            const glm::vec3 toAim = aimPoint_ - muzzle;
            const float length = glm::length(toAim);
            // An aim point on the muzzle has no direction, so zero is passed instead of dividing
            // by zero.
            shot->Trigger(length > 0.00001f ? toAim / length : glm::vec3(0.0f));
        }
        co_await engine::waitSeconds(shotInterval_);
    }
}

} // namespace game
