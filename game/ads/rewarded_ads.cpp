/*
 * Keeps a source pointer that is never null: it starts at, and a null install returns to, a
 * refusing source.
 */
#include "game/ads/rewarded_ads.h"

namespace game {

namespace {

class NoRewardedAds final : public RewardedAds {
public:
    bool ShowRewardedAd() override { return false; }
};

NoRewardedAds noAds;
RewardedAds* installed = &noAds;

} // namespace

RewardedAds& RewardedAds::Current() { return *installed; }

void RewardedAds::Install(RewardedAds* source) { installed = source ? source : &noAds; }

} // namespace game
