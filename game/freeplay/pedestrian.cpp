/*
 * Sends a walker to one random goal after another and pays coins when the spider touches it. The
 * free-play event and each arrival lead to SetRandomDestination; a touch leads to DestroyObject,
 * which stops new goals, pays out and removes the object.
 */
#include "game/freeplay/pedestrian.h"

#include "game/economy/currency_manager.h"
#include "game/feedback/sound_handler.h"
#include "game/feedback/vibration_manager.h"
#include "game/freeplay/player_shifting.h"
#include "game/player/spider_controller.h"

namespace game {

SPIDER_COMPONENT_AS(Pedestrian, "Pedestrain");

void Pedestrian::visitFields(engine::Fields& f) {
    f("animator", animator)("hit", hit)("coinAmount", coinAmount)("minZ", minZ)("maxZ", maxZ);
}

void Pedestrian::onCreate() {
    PlayerShifting::OnPlayerInFreePlay.add(this, [this] { SetRandomDestination(); });
}

void Pedestrian::onStart() {
    agent = getComponent<engine::NavMeshAgent>();
    if (engine::NavMeshAgent* a = agent.get()) a->setEnabled(true);
}

void Pedestrian::onUpdate() {
    engine::NavMeshAgent* a = agent.get();
    // No goal yet reads as arrived, so a new pedestrian takes its first goal here.
    if (CanMove && a && a->isActiveAndEnabled() && a->remainingDistance() < 0.5f) SetRandomDestination();
}

void Pedestrian::SetRandomDestination() {
    CanMove = true;
    if (engine::Animator* walk = animator.get()) walk->setTrigger("Walk");
    const glm::vec3 here = transform().position();
    // Standing at z 20 with the range -10 to 10, the goal lies between 10 and 30. The range
    // follows the walker, so successive goals can carry it away from its starting point.
    const float z = engine::current().random().range(here.z + minZ, here.z + maxZ);
    if (engine::NavMeshAgent* a = agent.get()) a->setDestination({here.x, here.y, z});
}

void Pedestrian::onTriggerEnter(engine::Collider& other) {
    // The controller must sit on the very object that owns the collider; a touch by anything else
    // is ignored.
    if (!other.gameObject().getComponent<SpiderController>()) return;
    DestroyObject();
}

void Pedestrian::DestroyObject() {
    VibrationManager::Instance()->LightVibrate();
    CanMove = false;
    if (engine::ParticleSystem* puff = hit.get()) {
        // Detached before the pedestrian is destroyed, since a child would vanish with it; from
        // here the puff has its own timed destruction.
        puff->transform().setParent(nullptr, true);
        puff->play();
        engine::destroy(&puff->gameObject(), 1.0f);
    }
    SoundHandler& sound = *SoundHandler::Instance();
    sound.PlayOneShot(sound.HumanEat(), 1.0f);
    CurrencyManager& wallet = *CurrencyManager::Instance();
    wallet.CollectCoin(coinAmount, true);
    // Free play pays outside the run's payout, so its coins are saved at once.
    wallet.SaveCoins();
    engine::destroy(&gameObject());
}

} // namespace game
