/*
 * Sells levels of one upgrade for coins or for a rewarded ad and passes each new level to the
 * upgrade's profile. Both ways raise currLevel, save it, refresh the labels and call
 * UpgradeThisProfile, but only the coin path changes the price. The ad path has two halves:
 * RequestAd notes the upgrade type in the shared ReferenceManager, and PurchaseUpgradeOnAd
 * compares it when the reward event arrives. The fields are the working copy, which onCreate loads
 * from the preferences.
 */
#include "game/economy/upgrade_button_profile.h"

#include "game/ads/reward_ad_filter.h"
#include "game/ads/rewarded_ads.h"
#include "game/core/database.h"
#include "game/core/game_managers.h"
#include "game/core/reference_manager.h"
#include "game/economy/currency_manager.h"

#include <fmt/format.h>

#include <limits>

namespace game {

SPIDER_COMPONENT(UpgradeButtonProfile);
SPIDER_CLICK_ACTION(UpgradeButtonProfile, PurchaseUpgrade);
SPIDER_CLICK_ACTION(UpgradeButtonProfile, UpgradeChAd);
SPIDER_CLICK_ACTION(UpgradeButtonProfile, UpgradeSpeedAd);

void UpgradeButtonProfile::visitFields(engine::Fields& f) {
    f("upgradeType", upgradeType)("upgradeProfile", upgradeProfile)("upGradeButton", upgradeButton);
    f("adsButton", adsButton)("leveltext", levelText)("purchaseBtnText", purchaseBtnText)("animation", animation);
    f("headerTextToSet", headerTextToSet)("purchaseAmount", purchaseAmount)("amountToMul", amountToMul);
    f("currLevel", currLevel);
}

int UpgradeButtonProfile::DataSynced() const { return engine::prefs().getInt(headerTextToSet + "DataSynced"); }
int UpgradeButtonProfile::CurrentLevel() const {
    return engine::prefs().getIntIn(headerTextToSet + "Level", 0, std::numeric_limits<int>::max(), 1);
}
int UpgradeButtonProfile::PurchaseAmount() const {
    return engine::prefs().getIntIn(headerTextToSet + "Amount", 0, std::numeric_limits<int>::max());
}

void UpgradeButtonProfile::Save() {
    engine::prefs().setInt(headerTextToSet + "Level", currLevel);
    engine::prefs().setInt(headerTextToSet + "Amount", purchaseAmount);
    engine::prefs().setInt(headerTextToSet + "DataSynced", 1);
}

void UpgradeButtonProfile::onCreate() {
    // The flag tells a first run from a saved level or price of 0: the first time the scene's
    // values are saved, later the saved ones replace them.
    if (DataSynced() == 0) {
        Save();
    } else {
        currLevel = CurrentLevel();
        purchaseAmount = PurchaseAmount();
    }
    GameManagers::onGameplay.add(this, [this] { SetTextAndData(); });
}

void UpgradeButtonProfile::onStart() { SetTextAndData(); }

void UpgradeButtonProfile::onEnable() {
    // Subscribed only while enabled, so a disabled button takes no reward; the handle is kept for
    // onDisable to remove.
    rewardSubscription_ = GameManagers::OnRewardGranted.add(this, [this] { PurchaseUpgradeOnAd(); });
}

void UpgradeButtonProfile::onDisable() { GameManagers::OnRewardGranted.remove(rewardSubscription_); }

// At the last level the coin button stays, reading "MAX", and no ad is offered.
void UpgradeButtonProfile::onFixedStep() {
    // Checked on every fixed step, so a balance changed elsewhere swaps the two buttons without an
    // event. A balance equal to the price is enough: 100 coins cover a price of 100.
    const bool shortOfCoins = !AtLastLevel() && CurrencyManager::Instance()->Coins < purchaseAmount;
    upgradeButton->setActive(!shortOfCoins);
    adsButton->setActive(shortOfCoins);
}

void UpgradeButtonProfile::SetTextAndData() {
    const bool atLast = AtLastLevel();
    purchaseBtnText->text = atLast ? "MAX" : std::to_string(purchaseAmount);
    // Levels count from 0 but show from 1: level 0 reads "01" and level 9 reads "10". A level
    // beyond the last one shows as the last.
    levelText->text = fmt::format("{:02}", (atLast ? upgradeProfile->LastLevel() : currLevel) + 1);
}

void UpgradeButtonProfile::PurchaseUpgrade() {
    CurrencyManager& wallet = *CurrencyManager::Instance();
    // Checked again here because the buttons swap only on a fixed step, and a press can come
    // before it.
    if (AtLastLevel() || !wallet.CanDoTransaction(purchaseAmount)) return;
    PressEffect();
    // The price paid and the level bought are saved in one transaction.
    engine::Prefs::Batch purchase(engine::prefs());
    wallet.DeductCoins(purchaseAmount);
    currLevel = addCapped(currLevel, 1);
    // With the default field values the price runs 100, 150, 200.
    purchaseAmount = addCapped(purchaseAmount, amountToMul);
    // Saved before the profile applies: a profile that fails must not lose a paid level.
    Save();
    SetTextAndData();
    upgradeProfile->UpgradeThisProfile(currLevel);
}

// The shrink-and-back of the button's first child and the designer's animation; both are looks
// only, so a button without them still sells.
void UpgradeButtonProfile::PressEffect() {
    // A second relative tween started mid-shrink would begin from the reduced scale. One press
    // takes 0.4 s: 0.2 s to shrink by 0.2 and 0.2 s back.
    if (isTweening) return;
    if (transform().childCount() > 0) {
        isTweening = true;
        engine::tweenScale(*transform().child(0), glm::vec3(-0.2f), 0.2f)
            .setRelative()
            .setEase(engine::Ease::Linear)
            .setLoops(2, engine::LoopType::Yoyo)
            .onComplete([this] { isTweening = false; });
    }
    if (engine::TweenAnimation* press = animation.get()) press->restart();
}

void UpgradeButtonProfile::UpgradeChAd() { RequestAd(AdFilterType::UpSpiderChAd); }
void UpgradeButtonProfile::UpgradeSpeedAd() { RequestAd(AdFilterType::UpSpiderSpeedAd); }

// The type is recorded before the ad is asked for: a reward may arrive while the ad is shown.
void UpgradeButtonProfile::RequestAd(AdFilterType purpose) {
    if (AtLastLevel()) return;
    ReferenceManager::Instance()->lastUpgradeType = upgradeType;
    RewardAdFilter::Instance()->AdFilterType = purpose;
    RewardedAds::Current().ShowRewardedAd();
}

void UpgradeButtonProfile::PurchaseUpgradeOnAd() {
    // Each enabled button hears the same reward event; the recorded type picks out the one it is
    // meant for.
    if (ReferenceManager::Instance()->lastUpgradeType != upgradeType || AtLastLevel()) return;
    engine::Prefs::Batch grant(engine::prefs());
    currLevel = addCapped(currLevel, 1);
    Save();
    SetTextAndData();
    upgradeProfile->UpgradeThisProfile(currLevel);
    engine::Log::info(fmt::format("{}Is Upgraded", enumInfo(upgradeType).nameOf(static_cast<int>(upgradeType))));
}

} // namespace game
