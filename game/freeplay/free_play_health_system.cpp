/*
 * Counts boss hits against a limit, shows them as a shrinking bar, and switches the free-play home
 * panel together with the spider's control. Events show the bar when free play starts or when a
 * shield ends during it. CheckPlayerAlive is the entry for a hit: it counts, animates through
 * TakeDamage and decides by HitCount, not by the bar's fill.
 */
#include "game/freeplay/free_play_health_system.h"

#include "game/boosters/shield_boost.h"
#include "game/core/reference_manager.h"
#include "game/freeplay/player_shifting.h"
#include "game/player/spider_controller.h"
#include "game/player/spider_handler.h"

namespace game {

SPIDER_COMPONENT(FreePlayHealthSystem);
SPIDER_CLICK_ACTION(FreePlayHealthSystem, StartFreePlay);

void FreePlayHealthSystem::visitFields(engine::Fields& f) {
    f("healthobject", healthObject)("levelText", levelText)("animation", animation)("filler", filler);
    f("freePlayHome", freePlayHome)("HitCount", HitCount)("TotaiHitRequired", totalHitsRequired);
    // Written as a negation so that NaN is refused too; onStart divides by this value.
    if (!(totalHitsRequired > 0.0f))
        throw engine::ContentError(fmt::format("must be above 0, found {}", totalHitsRequired))
            .atField("TotaiHitRequired");
}

void FreePlayHealthSystem::onCreate() {
    if (!instance_) instance_ = this;
    PlayerShifting::OnPlayerInFreePlay.add(this, [this] { EnableHealthBar(); });
    ShieldBoost::onShieldBoostExit.add(this, [this] { ResetBar(); });
}

void FreePlayHealthSystem::onStart() { fillAmount = 1.0f / totalHitsRequired; }

void FreePlayHealthSystem::onDestroy() {
    // A second component going away must not clear the first one's entry.
    if (instance_.get() == this) instance_ = nullptr;
}

void FreePlayHealthSystem::EnableHealthBar() {
    healthObject->setActive(true);
    SpiderHandler& spider = *ReferenceManager::Instance()->spiderHandler;
    if (engine::GameObject* badge = spider.levelCanvas.get(); badge && badge->transform().childCount() > 0)
        badge->transform().child(0)->gameObject().setActive(false);
    levelText->text = SpiderHandler::LevelText(spider.currentLevelCount);
}

void FreePlayHealthSystem::ResetBar() {
    PlayerShifting* shifting = ReferenceManager::Instance()->playerShifting.get();
    if (shifting && shifting->startFreePlay) healthObject->setActive(true);
}

// True means beaten, whatever the name suggests: with a limit of 3 and a start of 0, three calls
// return false, false, true.
bool FreePlayHealthSystem::CheckPlayerAlive() {
    HitCount += 1.0f;
    TakeDamage();
    engine::Log::info("Hit");
    if (HitCount >= totalHitsRequired) {
        healthObject->setActive(false);
        return true;
    }
    return false;
}

void FreePlayHealthSystem::TakeDamage() {
    if (engine::TweenAnimation* hit = animation.get()) hit->restart();
    engine::Image& bar = *filler;
    // With 3 hits required and each tween finished before the next hit, a full bar goes to 0.67,
    // 0.33 and 0.
    engine::tweenFillAmount(bar, bar.fillAmount() - fillAmount, 0.5f);
}

void FreePlayHealthSystem::EnableFreePlayHome() {
    freePlayHome->setActive(true);
    ReferenceManager::Instance()->spiderController->StopController();
}

void FreePlayHealthSystem::StartFreePlay() {
    freePlayHome->setActive(false);
    // Slot 1 holds the free-play behaviour; only its control flag is set here.
    ReferenceManager::Instance()->spiderController->spiderBehaviours.at(1)->SetCanControl(true);
}

engine::Routine FreePlayHealthSystem::DelayFreePlayHome() {
    co_await engine::waitSeconds(3.0f);
    EnableFreePlayHome();
    if (engine::Animator* animator = ReferenceManager::Instance()->spiderHandler->currentAnimator.get())
        animator->setTrigger("Idel");
}

} // namespace game
