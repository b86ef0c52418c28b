/*
 * Turns hits on the boss into lost health, coins and feedback, and its death into the end of the
 * level. A collider entering the trigger goes through Damage, which leaves the health to TakeHit
 * and hands the sound and the "Hit" animation to Pop as a callback.
 */
#include "game/variants/fight_ai.h"

#include "game/core/game_managers.h"
#include "game/economy/currency_manager.h"
#include "game/feedback/particle_manager.h"
#include "game/feedback/sound_handler.h"
#include "game/feedback/vibration_manager.h"
#include "platform/content.h"
#include "platform/physics.h"
#include "platform/tween.h"

namespace game {

SPIDER_COMPONENT(FightAi);

void FightAi::visitFields(engine::Fields& f) {
    ShootableTarget::visitFields(f);
    f("animator", animator);
}

void FightAi::onTriggerEnter(engine::Collider&) {
    Damage(kProjectileDamage, glm::vec3(0.0f));
    VibrationManager::Instance()->HardVibrate();
}

void FightAi::Damage(float damageAmount, glm::vec3 hitPoint) {
    TakeHit(damageAmount, hitPoint);
    // Paid per call, not per point of damage: 1 or 20 damage both bring 5 coins.
    CurrencyManager::Instance()->CollectCoin(kCoinsPerHit);
    Pop([this] {
        SoundHandler& sound = *SoundHandler::Instance();
        sound.PlayOneShot(sound.Hurdle(), 1.0f);
        if (engine::Animator* a = animator.get()) a->setTrigger("Hit");
    });
}

void FightAi::DestroyObject() {
    // Switched off first, so no further projectile enters the trigger and pays coins during the
    // two seconds it sinks.
    if (engine::Collider* own = getComponent<engine::Collider>()) own->setEnabled(false);
    if (engine::GameObject* shown = visual.get()) {
        engine::tweenScale(shown->transform(), 0.0f, 1.0f);
        engine::tweenLocalMove(shown->transform(), glm::vec3(0.0f, -70.0f, 0.0f), 2.0f).setRelative();
    }
    ParticleManager::Instance()->PlayParticle(ParticleType::Death, transform().position());
    GameManagers::changeGameState(GameState::Complete);
}

} // namespace game
