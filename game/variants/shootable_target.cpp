/*
 * Gives a target its health, its badge and the pop on a hit. A derived class calls TakeHit for the
 * damage and Pop for the feedback, with DoRestart blocking a new pop until the running one ends;
 * death leads to DestroyObject.
 */
#include "game/variants/shootable_target.h"

#include "game/player/health_ui_handler.h"
#include "platform/tween.h"

namespace game {

void ShootableTarget::visitFields(engine::Fields& f) {
    f("aiHealthSystem", aiHealthSystem)("Health", Health)("duration", duration)("popvalue", popvalue);
    f("visual", visual)("hit", hit);
}

void ShootableTarget::onCreate() {
    aiHealthSystem.m_MaxHealth = static_cast<float>(Health);
    aiHealthSystem.Reset();
    if (HealthUIHandler* badge = aiHealthSystem.healthUiHandler.get()) badge->SetLevel(Health);
    aiHealthSystem.OnDeath.add(this, [this] { DestroyObject(); });
}

void ShootableTarget::TakeHit(float damageAmount, glm::vec3 hitPoint) {
    aiHealthSystem.TakeDamage(damageAmount, hitPoint);
    if (HealthUIHandler* badge = aiHealthSystem.healthUiHandler.get())
        badge->SetLevel(static_cast<int>(aiHealthSystem.m_Health));
}

bool ShootableTarget::Pop(const std::function<void()>& onStart) {
    if (DoRestart) return false;
    DoRestart = true;
    onStart();
    if (engine::ParticleSystem* burst = hit.get()) burst->play();
    // The target may be destroyed before the tween completes, so the callback checks this
    // reference instead of using a bare this.
    engine::Ref<ShootableTarget> self(this);
    // At scale 1 and popvalue 0.2 the visual grows to 1.2 and the second loop brings it back.
    if (engine::GameObject* shown = visual.get())
        engine::tweenScale(shown->transform(), glm::vec3(popvalue), duration)
            .setRelative()
            .setLoops(2, engine::LoopType::Yoyo)
            .onComplete([self] {
                if (ShootableTarget* target = self.get()) target->DoRestart = false;
            });
    else DoRestart = false;
    return true;
}

} // namespace game
