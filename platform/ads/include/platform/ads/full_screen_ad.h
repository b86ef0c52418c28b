#pragma once
#include "platform/ads/ad_format.h"

#include <memory>

namespace engine {

struct FullScreenAdState;

/// A loaded interstitial, rewarded or app-open ad. Owned by whoever asked for it; destroying it
/// while it is open takes its card away without a callback.
class FullScreenAd {
public:
    explicit FullScreenAd(std::shared_ptr<FullScreenAdState> state);
    ~FullScreenAd();
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    AdFormat format() const;
    /// Where the ad came from, for the log.
    const std::string& responseInfo() const;
    /// True until it has been shown once.
    bool canShow() const;
    /// Opens the card over the game (the scene pauses until it closes); a rewarded ad calls
    /// onReward just before it closes, if it was watched to its end. An ad that cannot open says
    /// so through failedToOpen.
    void show(std::function<void(const AdReward&)> onReward = {});
    /// The callbacks; set them before showing.
    AdEvents& events();

private:
    std::shared_ptr<FullScreenAdState> state_;
};

} // namespace engine
