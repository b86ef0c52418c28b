#pragma once

namespace game {

/// Where the game's rewarded ads come from. A feature records its purpose on RewardAdFilter and
/// asks here; a reward that is earned comes back later (or at once) through the routing of that
/// purpose, never through the return value. The ad manager installs itself as the source; without
/// one there is no ad: nothing is shown and nothing is granted.
class RewardedAds {
public:
    virtual ~RewardedAds() = default;

    /// Asks for a rewarded ad; false when none could be shown (nothing happens then).
    virtual bool ShowRewardedAd() = 0;

    /// The installed source, or the one without ads. Not owned by the caller.
    static RewardedAds& Current();
    /// Installs a source (not owned; nullptr goes back to the one without ads). The source must
    /// stay alive until it is replaced.
    static void Install(RewardedAds* source);
};

} // namespace game
