#pragma once
#include "platform/content.h"

#include <string>

namespace game {

/// The ad unit ids, set by the designer in a data asset so no id is built into the code.
class AdSetting : public engine::DataAsset {
public:
    std::string gpAdmobBannerID;
    std::string gpAdmobBannerIDlarge;
    std::string gpAdmobInterstitialID1;
    std::string gpAdmobRewardedVideoID;
    std::string gpAdmobAppOpenID;

    void visitFields(engine::Fields& f) override {
        f("gpAdmobBannerID", gpAdmobBannerID)("gpAdmobBannerIDlarge", gpAdmobBannerIDlarge);
        f("gpAdmobInterstitialID1", gpAdmobInterstitialID1)("gpAdmobRewardedVideoID", gpAdmobRewardedVideoID);
        f("gpAdmobAppOpenID", gpAdmobAppOpenID);
    }
};

} // namespace game
