#pragma once
#include "game/player/health_system.h"
#include "game/player/idamageable.h"
#include "platform/effects.h"
#include "platform/engine.h"

#include <functional>

namespace game {

/// What the shooting targets and the boss share: health from Health with a badge that shows it,
/// and a pop of the visual on a hit (one at a time).
class ShootableTarget : public engine::Component, public IDamageable {
public:
    HealthSystem aiHealthSystem;
    /// Starting health.
    int Health = 30;
    /// Seconds and relative size of the pop on a hit.
    float duration = 0.1f;
    float popvalue = 0.2f;
    engine::Ref<engine::GameObject> visual;
    engine::Ref<engine::ParticleSystem> hit;
    /// True while a pop runs.
    bool DoRestart = false;

    bool IsDestroyed() const override { return isDestroyed_; }
    void SetIsDestroyed(bool destroyed) override { isDestroyed_ = destroyed; }

    void visitFields(engine::Fields& f) override;
    void onCreate() override;

protected:
    /// Takes the damage and shows the remaining health, cut to a whole number.
    void TakeHit(float damageAmount, glm::vec3 hitPoint);
    /// Starts a pop unless one runs, after onStart has run; false when one was running.
    bool Pop(const std::function<void()>& onStart);

private:
    bool isDestroyed_ = false;
};

} // namespace game
