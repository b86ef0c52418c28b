#include "game/ads/reward_ad_filter.h"

namespace game {

SPIDER_COMPONENT(RewardAdFilter);

// A filter of an unloaded scene reads as empty, so each scene's filter registers itself.
void RewardAdFilter::onCreate() {
    if (!instance_) instance_ = this;
}

} // namespace game
