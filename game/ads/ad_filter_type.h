#pragma once
#include "platform/content.h"
#include "platform/engine.h"

namespace game {

/// What a rewarded ad was asked for; the reward is routed by it when the ad pays out.
enum class AdFilterType {
    UpSpiderChAd = 0,
    UpSpiderSpeedAd = 1,
    SpiderShieldAd = 2,
    SpiderBonusGateAd = 3,
    SpiderBonusAd = 4,
    SpiderSpeedAD = 5,
    SpiderPowerAd = 6,
};

inline const engine::EnumInfo& enumInfo(AdFilterType) {
    static const engine::EnumInfo info{{{"UpSpiderChAd", 0},
                                        {"UpSpiderSpeedAd", 1},
                                        {"SpiderSheildAd", 2},
                                        {"SpiderBonusGatAd", 3},
                                        {"SpiderBonusAd", 4},
                                        {"SpiderSpeedAD", 5},
                                        {"SpiderPowerAd", 6}}};
    return info;
}

} // namespace game
