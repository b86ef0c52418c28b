#include "game/variants/bonus_level_gates.h"

#include "game/ads/reward_ad_filter.h"
#include "game/ads/rewarded_ads.h"
#include "game/boosters/shield_boost.h"
#include "game/core/reference_manager.h"
#include "game/freeplay/power_system.h"
#include "game/level/level_handler.h"
#include "game/player/spider_controller.h"
#include "game/variants/portal_manager.h"
#include "platform/content.h"

namespace game {

SPIDER_COMPONENT(BonusLevelGates);

engine::OwnedEvent<BonusLevelGates> BonusLevelGates::onBonusEnter;

namespace {
bool RidingBonusTrack() {
    const PortalManager* portals = ReferenceManager::Instance()->portalManager.get();
    return portals && portals->OnBonusTrack();
}
} // namespace

void BonusLevelGates::visitFields(engine::Fields& f) {
    f("collider", collider)("visual", visual)("isPortalEnterGate", isPortalEnterGate);
}

void BonusLevelGates::onCreate() {
    ShieldBoost::onShieldBoostEnter.add(this, [this] { OnshieldBooster(); });
}

void BonusLevelGates::onDestroy() { onBonusEnter.clear(); }

void BonusLevelGates::OnshieldBooster() {
    if (!isPortalEnterGate && RidingBonusTrack()) return;
    gameObject().setActive(false);
}

void BonusLevelGates::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().getComponent<SpiderController>()) return;
    collider->setEnabled(false);
    if (isPortalEnterGate) GateBonusAd();
    else ExitBonusTrack();
    visual->setActive(false);
}

void BonusLevelGates::GateBonusAd() {
    RewardAdFilter::Instance()->AdFilterType = AdFilterType::SpiderBonusGateAd;
    RewardedAds::Current().ShowRewardedAd();
}

void BonusLevelGates::GateBonusEnter() {
    ReferenceManager& registry = *ReferenceManager::Instance();
    registry.shieldBoost->EndShield();
    // The speed kept for the exit is the main track's own, without the boosts' bonus.
    TimedBooster::ReleaseFollower();
    registry.spiderController->PortalEnter();
    registry.portalManager->ActiveBounceLevel();
    // No powers on a bonus track: their button goes for the rest of the scene.
    if (PowerSystem* powers = registry.powerSystem.get()) powers->DisableButton();
    onBonusEnter.raise();
}

// Without an entry there is no saved speed to go back to: restoring it would halt the spider.
void BonusLevelGates::ExitBonusTrack() {
    ReferenceManager& registry = *ReferenceManager::Instance();
    if (!RidingBonusTrack()) return;
    // A boost from the bonus track stays there: the main track gets back its kept speed alone.
    TimedBooster::ReleaseFollower();
    registry.levelHandler->PortalExit();
    registry.spiderController->PortalExit();
    registry.portalManager->LeaveBonusTrack();
}

} // namespace game
