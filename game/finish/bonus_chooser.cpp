#include "game/finish/bonus_chooser.h"

#include "game/ads/reward_ad_filter.h"
#include "game/ads/rewarded_ads.h"
#include "game/economy/currency_manager.h"
#include "game/finish/bar_multipliers.h"

#include <fmt/format.h>

namespace game {

SPIDER_COMPONENT_AS(BonusChooser, "BonusChoser");
SPIDER_CLICK_ACTION_AS(BonusChooser, ClaimBonus, "StopAnimation");
SPIDER_CLICK_ACTION(BonusChooser, GiveBonusCashAD);

void BonusChooser::visitFields(engine::Fields& f) {
    f("multiplierText", multiplierText)("claim", claim)("adClaim", adClaim);
}

// The needle is created when the complete panel is first shown, so the run's coins are final.
void BonusChooser::onCreate() {
    if (!instance_) instance_ = this;
    collectedAmount = CurrencyManager::Instance()->GetCollectedCoins();
    engine::Log::info(fmt::format("CollectedCoin{}", collectedAmount));
}

void BonusChooser::onTriggerEnter2D(engine::TriggerArea& other) {
    BarMultipliers* zone = other.gameObject().getComponent<BarMultipliers>();
    if (!zone) return;
    zone->StartAnimation();
    const BonusZone paid = bonusZone(zone->GetMultiplier());
    value = collectedAmount * paid.multiplier;
    cashSpawnCount = paid.cashSpawnCount;
    multiplierText->text = fmt::format("REWARD: {}", value);
}

// The reward stays at the last zone's until the next zone is entered.
void BonusChooser::onTriggerExit2D(engine::TriggerArea& other) {
    if (BarMultipliers* zone = other.gameObject().getComponent<BarMultipliers>()) zone->StopAnim();
}

// A second claim (a second press, or a rewarded ad granted after the direct claim) would pay the
// bonus and start the payout again: one claim per level.
void BonusChooser::ClaimBonus() {
    if (claimed_) return;
    claimed_ = true;
    claim->setInteractable(false);
    if (engine::Button* ad = adClaim.get()) ad->setInteractable(false);
    CurrencyManager::Instance()->AddBonusCoins(cashSpawnCount, value);
    if (engine::TriggerArea* area = getComponent<engine::TriggerArea>()) area->setEnabled(false);
    if (engine::TweenAnimation* sweep = getComponent<engine::TweenAnimation>()) sweep->pause();
}

// The purpose is recorded before the ad is asked for: a reward may arrive while the ad is shown.
void BonusChooser::GiveBonusCashAD() {
    if (claimed_) return;
    RewardAdFilter::Instance()->AdFilterType = AdFilterType::SpiderBonusAd;
    RewardedAds::Current().ShowRewardedAd();
}

} // namespace game
