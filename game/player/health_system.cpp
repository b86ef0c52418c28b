/*
 * Tracks damage, healing and death for its owner and reports them through events and the badge's
 * bar. The alive flag gates damage, healing and Death, so a dead owner ignores them until it is
 * made alive again.
 */
#include "game/player/health_system.h"

#include "game/player/health_ui_handler.h"

#include <algorithm>

namespace game {

void HealthSystem::visitFields(engine::Fields& f) {
    f("m_MaxHealth", m_MaxHealth)("m_Health", m_Health)("duration", duration)("healthUiHandler", healthUiHandler);
}

void HealthSystem::Reset() {
    isAlive_ = true;
    currentHealth_ = m_Health = m_MaxHealth;
}

void HealthSystem::TakeDamage(float damageAmount, glm::vec3) {
    if (!isAlive_) return;
    m_Health -= damageAmount;
    if (m_Health <= 0.0f) {
        if (HealthUIHandler* badge = healthUiHandler.get()) badge->DisableUI();
        // Cleared before the event, so a handler that deals more damage returns at once and cannot
        // raise OnDeath again.
        isAlive_ = false;
        OnDeath.raise();
    }
    if (HealthUIHandler* badge = healthUiHandler.get()) badge->UpdateBar(m_Health / m_MaxHealth, duration);
}

void HealthSystem::HealDamage(float amount) {
    if (!isAlive_) return;
    // Listeners get the requested amount, before the cap: healing 20 at 90 of 100 reports 20 but
    // adds 10.
    OnHealDamage.raise(amount);
    currentHealth_ = std::min(m_MaxHealth, currentHealth_ + amount);
}

void HealthSystem::Revive() {
    isAlive_ = true;
    currentHealth_ = m_MaxHealth;
    OnRevive.raise();
}

void HealthSystem::Death() {
    if (!isAlive_) return;
    currentHealth_ = 0.0f;
    isAlive_ = false;
    OnDeath.raise();
}

} // namespace game
