/*
 * Rewards hits on a target, plays its death effects and fails the run when the spider touches one
 * that is not human.
 */
#include "game/variants/shooting_target.h"

#include "game/core/game_managers.h"
#include "game/economy/currency_manager.h"
#include "game/feedback/particle_manager.h"
#include "game/feedback/sound_handler.h"
#include "game/feedback/vibration_manager.h"
#include "game/player/spider_controller.h"
#include "platform/content.h"

namespace game {

SPIDER_COMPONENT_AS(ShootingTarget, "AI");

void ShootingTarget::visitFields(engine::Fields& f) {
    ShootableTarget::visitFields(f);
    f("isHuman", isHuman);
}

void ShootingTarget::Damage(float damageAmount, glm::vec3 hitPoint) {
    TakeHit(damageAmount, hitPoint);
    // Damage counts on every hit, but the coin and vibration come only when a new pop starts, so
    // hits during a running pop earn nothing.
    Pop([] {
        VibrationManager::Instance()->MediumVibrate();
        CurrencyManager::Instance()->CollectCoin(1);
    });
}

void ShootingTarget::DestroyObject() {
    SoundHandler& sound = *SoundHandler::Instance();
    sound.PlayOneShot(sound.Hurdle(), 1.0f);
    // The effect takes the target's position, so it is played before the object is destroyed.
    ParticleManager::Instance()->PlayParticle(ParticleType::Death, transform().position());
    engine::destroy(&gameObject());
}

void ShootingTarget::onTriggerEnter(engine::Collider& other) {
    // A human target does not fail the run on contact.
    if (isHuman) return;
    SpiderController* spider = other.gameObject().getComponent<SpiderController>();
    if (!spider) return;
    GameManagers::changeGameState(GameState::Fail);
    SoundHandler& sound = *SoundHandler::Instance();
    sound.PlayOneShot(sound.Hurdle(), 1.0f);
    if (SpiderHandler* growth = spider->spiderHandler.get())
        if (engine::ParticleSystem* death = growth->deathParticle.get()) death->play();
}

} // namespace game
