#include "game/finish/bonus_choser.h"

#include "game/economy/currency_manager.h"
#include "game/finish/bar_multipliers.h"

#include <fmt/format.h>

namespace game {

SPIDER_COMPONENT(BonusChoser);
SPIDER_CLICK_ACTION(BonusChoser, StopAnimation);
SPIDER_CLICK_ACTION(BonusChoser, GiveBonusCashAD);

void BonusChoser::visitFields(engine::Fields& f) {
    f("multiplierText", multiplierText)("claim", claim);
}

// The needle is created when the complete panel is first shown, so the run's coins are final.
void BonusChoser::onCreate() {
    if (!Instance) Instance = this;
    collectedAmount = CurrencyManager::Instance()->GetCollectedCoins();
    engine::Log::info(fmt::format("CollectedCoin{}", collectedAmount));
}

void BonusChoser::onTriggerEnter2D(engine::TriggerArea& other) {
    BarMultipliers* zone = other.gameObject().getComponent<BarMultipliers>();
    if (!zone) return;
    zone->StartAnimation();
    const BonusZone paid = bonusZone(zone->GetMultiplier());
    value = collectedAmount * paid.multiplier;
    cashSpawnCount = paid.cashSpawnCount;
    multiplierText->text = fmt::format("REWARD: {}", value);
}

// The reward stays at the last zone's until the next zone is entered.
void BonusChoser::onTriggerExit2D(engine::TriggerArea& other) {
    if (BarMultipliers* zone = other.gameObject().getComponent<BarMultipliers>()) zone->StopAnim();
}

// A second claim (a second press, or a rewarded ad granted after the direct claim) would pay the
// bonus and start the payout again: one claim per level.
void BonusChoser::StopAnimation() {
    if (claimed_) return;
    claimed_ = true;
    claim->setInteractable(false);
    CurrencyManager::Instance()->AddBonusCoins(cashSpawnCount, value);
    if (engine::TriggerArea* area = getComponent<engine::TriggerArea>()) area->setEnabled(false);
    if (engine::TweenAnimation* sweep = getComponent<engine::TweenAnimation>()) sweep->pause();
}

// The rewarded-ad request goes to the ad manager once the game has one; until then the control
// stays on the panel and shows nothing.
void BonusChoser::GiveBonusCashAD() {}

} // namespace game
