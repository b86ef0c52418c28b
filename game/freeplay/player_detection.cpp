/*
 * Settles each contact between the spider and a boss's zone. onTriggerEnter first drops contacts
 * under a shield or with an eaten boss, then takes one of three paths: the boss is eaten, the boss
 * makes its final leap through Attack, or the spider survives and CoolDown begins. The shield
 * events only flip the flag that the next contact reads.
 */
#include "game/freeplay/player_detection.h"

#include "game/boosters/shield_boost.h"
#include "game/core/game_managers.h"
#include "game/core/reference_manager.h"
#include "game/feedback/particle_manager.h"
#include "game/feedback/sound_handler.h"
#include "game/feedback/vibration_manager.h"
#include "game/freeplay/area_boss.h"
#include "game/freeplay/arrow_indicator_3d.h"
#include "game/freeplay/free_play_health_system.h"
#include "game/freeplay/house_manager.h"
#include "game/player/spider_controller.h"
#include "game/presentation/camera_state_controller.h"
#include "platform/tween.h"

namespace game {

SPIDER_COMPONENT_AS(PlayerDetection, "PlayerDetaction");

void PlayerDetection::onCreate() {
    ShieldBoost::onShieldBoostEnter.add(this, [this] { ShieldPowerEnter(); });
    ShieldBoost::onShieldBoostExit.add(this, [this] { ShieldPowerExit(); });
}

void PlayerDetection::onTriggerEnter(engine::Collider& other) {
    AreaBoss& boss = *areaBoss;
    // An eaten boss's zone would eat it (and pay) again on every re-entry.
    if (haveShield || boss.isDead) return;
    SpiderController* controller = other.gameObject().getComponent<SpiderController>();
    if (!controller) return;
    SoundHandler& sound = *SoundHandler::Instance();
    HouseManager& houses = *HouseManager::instance();
    // A tie goes to the spider: level 3 against a level 3 boss eats it.
    if (controller->spiderHandler->currentSpiderLevel >= boss.bossLevel) {
        // Unlisted before the arrow is reset, so that no later choice of target can land on this
        // boss.
        houses.RemoveArea(boss);
        houses.arrowIndicator->ResetIndicator();
        boss.DestroyObject();
        sound.PlayOneShot(sound.EnemyEat(), 1.0f);
        return;
    }
    // True is handled here as the spider being beaten, whatever the name suggests. The call comes
    // before the canHit test, so a contact during the cool-down still reaches the health system.
    if (FreePlayHealthSystem::Instance()->CheckPlayerAlive()) {
        houses.arrowIndicator->ResetIndicator();
        // Both colliders go off before the leap, so the boss landing on the spider does not count
        // as another contact.
        collider->setEnabled(false);
        controller->Collider()->setEnabled(false);
        startRoutine(Attack(&controller->transform(), controller), "Attack");
        sound.PlayOneShot(sound.BossEat(), 1.0f);
        boss.Hit();
        return;
    }
    // Reads as "still cooling down": a set flag holds back the hit reaction, sound, vibration and
    // camera shake.
    if (canHit) return;
    controller->spiderHandler->HitSpider();
    sound.PlayOneShot(sound.Hurt(), 1.0f);
    VibrationManager::Instance()->HardVibrate();
    canHit = true;
    ReferenceManager::Instance()->cameraStateController->ShakeFreePlayCamera();
    startRoutine(CoolDown(), "CoolDown");
}

// A spider still standing in the zone afterwards is reported entering it again.
engine::Routine PlayerDetection::CoolDown() {
    co_await engine::waitRealSeconds(2.0f);
    // Cleared before the collider is toggled; otherwise the entry which that causes would be
    // dropped by the canHit test.
    canHit = false;
    collider->setEnabled(false);
    collider->setEnabled(true);
}

engine::Routine PlayerDetection::Attack(engine::Ref<engine::Transform> spider,
                                        engine::Ref<SpiderController> controller) {
    // The leap takes 0.3 s and runs inside the 1 s wait below, so the landing comes before the
    // state change and the boss's rest.
    AttackAnimation(*spider, *controller);
    co_await engine::waitSeconds(1.0f);
    GameManagers::changeGameState(GameState::FreePlay);
    areaBoss->Rest();
}

void PlayerDetection::AttackAnimation(engine::Transform& spider, SpiderController& controller) {
    VibrationManager::Instance()->HardVibrate();
    // The landing callback runs later, when the zone or the model may be gone, so both are held as
    // references and tested there.
    engine::Ref<engine::GameObject> insect = controller.spiderHandler->currentInsect;
    engine::Ref<PlayerDetection> self = this;
    engine::tweenJump(areaBoss->transform(), spider.position(), 4.0f, 1, 0.3f).onComplete([self, insect] {
        if (PlayerDetection* zone = self.get())
            ParticleManager::Instance()->PlayParticle(ParticleType::Death, zone->transform().position());
        if (engine::GameObject* model = insect.get()) model->setActive(false);
        VibrationManager::Instance()->HardVibrate();
    });
}

} // namespace game
