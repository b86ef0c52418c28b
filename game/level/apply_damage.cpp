/*
 * Runs the blast of a thrown projectile. Explode swaps the flying look for the explosion and
 * schedules the blast volume to switch on; from then on the trigger callback destroys creatures
 * that enter it and schedules the volume to switch off. The timers run on real time.
 */
#include "game/level/apply_damage.h"

#include "game/core/reference_manager.h"
#include "game/feedback/particle_manager.h"
#include "game/freeplay/fire_object.h"
#include "game/level/spider_base.h"
#include "game/player/spider_handler.h"
#include "platform/content.h"
#include "platform/physics.h"
#include "platform/tween.h"

namespace game {

SPIDER_COMPONENT(ApplyDamage);

void ApplyDamage::visitFields(engine::Fields& f) {
    f("powerPartcile", powerParticle)("explosionEffect", explosionEffect)("collider", collider)("delay", delay);
    f("fireObject", fireObject);
}

void ApplyDamage::Explode() {
    engine::Ref<engine::Collider> blast = collider;
    engine::delayedCall(
        delay, [blast] { blast->setEnabled(true); }, this)
        .setUpdateRealTime();
    powerParticle->setActive(false);
    explosionEffect->play();
    engine::Ref<engine::GameObject> effect(explosionEffect->gameObject());
    engine::delayedCall(
        2.0f, [effect] { effect->setActive(false); }, this)
        .setUpdateRealTime();
}

void ApplyDamage::onTriggerEnter(engine::Collider& other) {
    SpiderBase* creature = other.gameObject().getComponent<SpiderBase>();
    if (!creature) return;
    // Copied before the destroy, because the death effect is played at this spot afterwards.
    const glm::vec3 at = creature->transform().position();
    engine::destroy(&creature->gameObject());
    ParticleManager::Instance()->PlayParticle(ParticleType::Death, at);
    ReferenceManager::Instance()->spiderHandler->UpdateBar(0.25f);
    engine::Ref<engine::Collider> blast = collider;
    // Every hit starts its own timer, so the first one closes the blast: with hits at 0 s and 0.15
    // s it shuts at 0.2 s, and the second call at 0.35 s changes nothing.
    engine::delayedCall(
        0.2f, [blast] { blast->setEnabled(false); }, this)
        .setUpdateRealTime();
}

} // namespace game
