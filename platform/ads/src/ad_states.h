#pragma once
#include "platform/ads/ad_format.h"
#include "platform/ads/banner_view.h"

#include <string>

namespace engine {

// What a FullScreenAd and the simulator share: the simulator may outlive the owner's handle
// (a load still on its way) and the owner may drop the ad while its card is open.
struct FullScreenAdState {
    AdFormat format = AdFormat::Interstitial;
    std::string response;
    AdEvents events;
    bool house = false;
    bool shown = false;
    bool ownerGone = false;
};

struct BannerState {
    std::string unitId;
    BannerSize size = BannerSize::Standard;
    BannerPosition position = BannerPosition::Bottom;
    std::string response;
    AdEvents events;
    bool loaded = false;
    bool visible = false;
    bool collapsible = false;
    bool collapsed = false;
    bool ownerGone = false;
};

} // namespace engine
