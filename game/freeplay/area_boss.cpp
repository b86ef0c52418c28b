/*
 * Runs a boss through waiting, noticing the spider, chasing it and being eaten. The trigger stores
 * target and sets canCatch, and onUpdate steers only while both are set and the navigation agent
 * is enabled. Hit and Rest switch the chase off and on, while static events drive the shield flag,
 * the badge colour and the reset on a failed level. DestroyObject ends the chase and pays out.
 */
#include "game/freeplay/area_boss.h"

#include "game/boosters/shield_boost.h"
#include "game/core/game_managers.h"
#include "game/core/reference_manager.h"
#include "game/economy/currency_manager.h"
#include "game/feedback/particle_manager.h"
#include "game/feedback/sound_handler.h"
#include "game/feedback/vibration_manager.h"
#include "game/freeplay/boss_house.h"
#include "game/freeplay/player_shifting.h"
#include "game/player/health_ui_handler.h"
#include "game/player/spider_controller.h"
#include "platform/tween.h"

namespace game {

SPIDER_COMPONENT(AreaBoss);

void AreaBoss::visitFields(engine::Fields& f) {
    f("healthUIHandler", healthUIHandler)("visual", visual)("bossLevel", bossLevel)("speed", speed);
    f("bossAnimator", bossAnimator)("bossHouse", bossHouse)("coinAmount", coinAmount);
}

void AreaBoss::onCreate() {
    GameManagers::onLevelFail.add(this, [this] { Rest(); });
    PlayerShifting::OnPlayerInFreePlay.add(this, [this] { OnFreePlay(); });
    ShieldBoost::onShieldBoostEnter.add(this, [this] { ShieldPowerEnter(); });
    ShieldBoost::onShieldBoostExit.add(this, [this] { ShieldPowerExit(); });
}

void AreaBoss::onStart() {
    agent = getComponent<engine::NavMeshAgent>();
    if (engine::NavMeshAgent* a = agent.get()) {
        a->speed = speed;
        a->setEnabled(false); // it stands for its first 2 s
    }
    startRoutine(Delay(), "Delay");
    if (HealthUIHandler* badge = healthUIHandler.get()) badge->SetLevel(static_cast<int>(bossLevel) + 1);
}

engine::Routine AreaBoss::Delay() {
    co_await engine::waitSeconds(2.0f);
    if (engine::NavMeshAgent* a = agent.get()) a->setEnabled(true);
    // Recorded only after the wait; Rest sends the spider to this point, which is still the origin
    // until then.
    initialPosition = transform().position();
}

void AreaBoss::OnFreePlay() {
    const SpiderHandler& spider = *ReferenceManager::Instance()->spiderHandler;
    // Equal levels count as edible. The colour is worked out only when free play starts, so a
    // level gained later does not change it here.
    if (HealthUIHandler* badge = healthUIHandler.get()) badge->UpdateColor(spider.currentSpiderLevel >= bossLevel);
}

void AreaBoss::onUpdate() {
    engine::Transform* chased = target.get();
    engine::NavMeshAgent* a = agent.get();
    if (canCatch && chased && a && a->isActiveAndEnabled()) a->setDestination(chased->position());
}

void AreaBoss::onTriggerEnter(engine::Collider& other) {
    // A spider that enters under a shield is not noticed and has to enter again once the shield
    // has ended. A shield that starts later does not stop a running chase, since onUpdate does not
    // look at it.
    if (haveShield || target) return;
    SpiderController* spider = other.gameObject().getComponent<SpiderController>();
    if (!spider) return;
    target = &spider->transform();
    if (engine::Animator* animator = bossAnimator.get()) animator->setTrigger("Walk");
    canCatch = true;
}

void AreaBoss::Hit() {
    canCatch = false;
    if (engine::NavMeshAgent* a = agent.get()) a->setEnabled(false);
}

void AreaBoss::Rest() {
    if (engine::Transform* spider = target.get()) engine::tweenMove(*spider, initialPosition, 1.0f);
    if (engine::NavMeshAgent* a = agent.get()) a->setEnabled(true);
    canCatch = true;
}

void AreaBoss::DestroyObject() {
    // Keeps a second call from paying the coins again.
    if (isDead) return;
    VibrationManager::Instance()->LightVibrate();
    isDead = true;
    ParticleManager::Instance()->PlayParticle(ParticleType::Death, transform().position());
    SoundHandler& sound = *SoundHandler::Instance();
    sound.PlayOneShot(sound.Hurdle(), 1.0f);
    if (engine::GameObject* model = visual.get()) model->setActive(false);
    canCatch = false;
    // The object stays in the scene, so without this its sight volume could still notice a spider.
    if (engine::Collider* sight = getComponent<engine::Collider>()) sight->setEnabled(false);
    bossHouse->UpdateStatus();
    CurrencyManager& wallet = *CurrencyManager::Instance();
    wallet.CollectCoin(coinAmount, true);
    wallet.SaveCoins(); // free-play coins are kept at once
}

} // namespace game
