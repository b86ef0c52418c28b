/*
 * Runs the special boost on top of the shared timed booster: applying it raises the enter event,
 * changes the spider and starts the timing, and OnBoostEnd undoes the spider's part. Level fail
 * and the end point both cut it short.
 */
#include "game/boosters/special_booster.h"

#include "game/ads/reward_ad_filter.h"
#include "game/ads/rewarded_ads.h"
#include "game/core/game_managers.h"
#include "game/finish/end_point_detection.h"
#include "game/player/spider_handler.h"
#include "platform/content.h"
#include "platform/ui.h"

namespace game {

SPIDER_COMPONENT(SpecialBooster);
SPIDER_CLICK_ACTION(SpecialBooster, ApplyBooster);
SPIDER_CLICK_ACTION(SpecialBooster, ApplyBoosterAD);

engine::OwnedEvent<SpecialBooster> SpecialBooster::onSpecialBoostEnter;
engine::OwnedEvent<SpecialBooster> SpecialBooster::onSpecialBoostExit;

void SpecialBooster::onCreate() {
    instance_ = this;
    GameManagers::onLevelFail.add(this, [this] { StopBoost(); });
    EndPointDetection::OnEndPointReached.add(this, [this] { EndSpecialBooster(); });
    GameManagers::onLevelFail.add(this, [this] { EndSpecialBooster(); });
}

void SpecialBooster::onDestroy() {
    // The events are static and outlive this component, so their listeners are dropped with it.
    onSpecialBoostEnter.clear();
    onSpecialBoostExit.clear();
}

void SpecialBooster::ApplyBooster() {
    if (!spiderHandler || RunOver()) return;
    onSpecialBoostEnter.raise();
    spiderHandler->ApplySpecialBooster();
    SaveRestoreValues();
    spiderHandler->booster->play();
    PlayBoosterFeedback();
    StartBoost();
}

void SpecialBooster::ApplyBoosterAD() {
    // The purpose must be written before the request, since the reward is routed by it and may
    // come at once.
    RewardAdFilter::Instance()->AdFilterType = AdFilterType::SpiderSpeedAD;
    RewardedAds::Current().ShowRewardedAd();
}

void SpecialBooster::EndSpecialBooster() { EndBoostNow(); }

void SpecialBooster::OnBoostEnd() {
    onSpecialBoostExit.raise();
    // Without a spider only this reset is skipped; the exit event has already been raised.
    if (SpiderHandler* spider = spiderHandler.get()) spider->ResetSpecialBooster();
}

} // namespace game
