#include "platform/ads/full_screen_ad.h"

#include "ad_states.h"
#include "platform/ads/ads.h"
#include "platform/engine/engine.h"

namespace engine {

FullScreenAd::FullScreenAd(std::shared_ptr<FullScreenAdState> state) : state_(std::move(state)) {}

// The simulator may still hold the state (an open card); it checks ownerGone before any callback.
FullScreenAd::~FullScreenAd() {
    state_->ownerGone = true;
    if (Engine* engine = Engine::currentOrNull())
        if (Ads* ads = engine->findService<Ads>()) ads->forget(state_.get());
}

AdFormat FullScreenAd::format() const { return state_->format; }
const std::string& FullScreenAd::responseInfo() const { return state_->response; }
bool FullScreenAd::canShow() const { return !state_->shown; }
AdEvents& FullScreenAd::events() { return state_->events; }

void FullScreenAd::show(std::function<void(const AdReward&)> onReward) { ads().open(state_, std::move(onReward)); }

} // namespace engine
