#pragma once
#include "game/ads/ad_filter_type.h"

namespace game {

/// The scene's record of what the last rewarded ad was asked for. Features write the purpose,
/// then ask for the ad; the reward is routed by the purpose when it arrives.
class RewardAdFilter : public engine::Component {
public:
    /// The scene's filter: the first one created while no live one was registered.
    static engine::Ref<RewardAdFilter> Instance() { return instance_; }

    /// The purpose of the rewarded ad asked for last.
    ::game::AdFilterType AdFilterType = ::game::AdFilterType::UpSpiderChAd;

    /// Sets the purpose (for screen controls).
    void SyncAdFilter(::game::AdFilterType filter) { AdFilterType = filter; }

    void visitFields(engine::Fields& f) override { f("AdFilterType", AdFilterType); }
    void onCreate() override;

private:
    static inline engine::Ref<RewardAdFilter> instance_;
};

} // namespace game
