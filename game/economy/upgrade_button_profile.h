#pragma once
#include "game/ads/ad_filter_type.h"
#include "game/economy/upgrade_profile.h"
#include "game/economy/upgrade_type.h"
#include "platform/content.h"
#include "platform/tween.h"
#include "platform/ui.h"

#include <string>

namespace game {

/// One upgrade button of the home screen: shows the level and the price, buys the next level of
/// its profile with coins, and offers the same step for a rewarded ad when the player cannot pay.
/// Its level and price are saved under headerTextToSet. Coin purchases raise the price by
/// amountToMul; ad upgrades leave it where it is. At the profile's last level the price reads
/// "MAX" and the button takes no coins and offers no ad.
class UpgradeButtonProfile : public engine::Component {
public:
    UpgradeType upgradeType = UpgradeType::None;
    engine::Ref<UpgradeProfile> upgradeProfile;
    /// Buy with coins; shown while the balance covers the price.
    engine::Ref<engine::GameObject> upgradeButton;
    /// Buy with an ad; shown while it does not.
    engine::Ref<engine::GameObject> adsButton;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> purchaseBtnText;
    /// The designer's press effect, restarted on a coin purchase.
    engine::Ref<engine::TweenAnimation> animation;
    /// Prefix of the saved keys.
    std::string headerTextToSet;
    /// The price; its scene value is the first price.
    int purchaseAmount = 100;
    /// Price increase per coin purchase.
    int amountToMul = 50;
    /// The button's level; its scene value is a new installation's.
    int currLevel = 0;
    /// True while the press tween runs.
    bool isTweening = false;

    /// 1 once the button has been saved (headerTextToSet + "DataSynced").
    int DataSynced() const;
    /// The saved level (headerTextToSet + "Level", 1 when absent).
    int CurrentLevel() const;
    /// The saved price (headerTextToSet + "Amount").
    int PurchaseAmount() const;

    /// True once the profile is at its last level.
    bool AtLastLevel() const { return currLevel >= upgradeProfile->LastLevel(); }

    /// Buys the next level with coins; nothing when the balance is short or at the last level.
    void PurchaseUpgrade();
    /// Asks for a rewarded ad for the next character level.
    void UpgradeChAd();
    /// Asks for a rewarded ad for the next speed level.
    void UpgradeSpeedAd();
    /// The reward: upgrades once if the ad was asked for this button's type; the price stays.
    void PurchaseUpgradeOnAd();
    /// Shows the price ("MAX" at the last level) and the level ("01" .. "09", then "10", ...).
    void SetTextAndData();

    void visitFields(engine::Fields& f) override;
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onFixedStep() override;

private:
    void PressEffect();
    void RequestAd(AdFilterType purpose);
    void Save();
    engine::Subscription rewardSubscription_ = 0;
};

} // namespace game
