#pragma once
#include "platform/content.h"
#include "platform/engine.h"

namespace game {

class HealthUIHandler;

/// A plain health model embedded in what can be shot: it counts damage, reports death once and
/// drives the bar on its owner's badge. Damage and the badge use m_Health; healing, revival and
/// Death set currentHealth.
class HealthSystem {
public:
    float m_MaxHealth = 100.0f;
    float m_Health = 100.0f;
    /// Seconds of the badge bar's tween.
    float duration = 0.2f;
    engine::Ref<HealthUIHandler> healthUiHandler;

    engine::Event<> OnDeath;
    engine::Event<float, glm::vec3> OnTakeDamage;
    engine::Event<float> OnHealDamage;
    engine::Event<> OnRevive;

    float maximumHealth() const { return m_MaxHealth; }
    float currentHealth() const { return currentHealth_; }
    bool isAlive() const { return isAlive_; }
    void setIsAlive(bool alive) { isAlive_ = alive; }

    /// Lowers m_Health; at zero or below hides the badge and raises OnDeath once. The bar follows.
    void TakeDamage(float damageAmount, glm::vec3 hitPoint);
    void HealDamage(float amount);
    void Revive();
    void Death();

    /// Starting values as construction sets them: alive, both healths at the maximum.
    void Reset();
    void visitFields(engine::Fields& f);

private:
    float currentHealth_ = 100.0f;
    bool isAlive_ = true;
};

} // namespace game
