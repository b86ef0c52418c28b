#include "game/boosters/shield_boost.h"

#include "game/ads/reward_ad_filter.h"
#include "game/ads/rewarded_ads.h"
#include "game/core/game_managers.h"
#include "game/player/spider_handler.h"
#include "platform/content.h"
#include "platform/tween.h"

namespace game {

SPIDER_COMPONENT(ShieldBoost);

engine::OwnedEvent<ShieldBoost> ShieldBoost::onShieldBoostEnter;
engine::OwnedEvent<ShieldBoost> ShieldBoost::onShieldBoostExit;

void ShieldBoost::onCreate() {
    GameManagers::onLevelFail.add(this, [this] { StopBoost(); });
    GameManagers::onLevelFail.add(this, [this] { EndShield(); });
    GameManagers::onGameplay.add(this, [this] { AddData(); });
}

void ShieldBoost::onDestroy() {
    onShieldBoostEnter.clear();
    onShieldBoostExit.clear();
}

// Without a spider the shield never applies, and a run that ended at once has no speed left to
// save, so there is nothing to save for it.
void ShieldBoost::AddData() {
    engine::delayedCall(
        0.05f,
        [this] {
            if (!spiderHandler || !HasFollower()) return;
            SaveRestoreValues();
            runStartSpeed_ = currentSpeed;
            runStartAnimatorSpeed_ = currentAnimatorSpeed;
        },
        this)
        .setUpdateRealTime();
}

void ShieldBoost::ApplyBooster() {
    if (!spiderHandler || RunOver()) return;
    if (OnMainFollower()) {
        currentSpeed = runStartSpeed_;
        currentAnimatorSpeed = runStartAnimatorSpeed_;
    } else {
        SaveRestoreValues();
    }
    onShieldBoostEnter.raise();
    spiderHandler->ApplyShieldBooster();
    PlayBoosterFeedback();
    StartBoost();
}

void ShieldBoost::ApplyBoosterAD() {
    RewardAdFilter::Instance()->AdFilterType = AdFilterType::SpiderShieldAd;
    RewardedAds::Current().ShowRewardedAd();
}

void ShieldBoost::EndShield() { EndBoostNow(); }

// Ends come on fail and at the end point whether or not a spider was ever set.
void ShieldBoost::OnBoostEnd() {
    onShieldBoostExit.raise();
    if (SpiderHandler* spider = spiderHandler.get()) spider->ResetShieldBooster();
}

} // namespace game
