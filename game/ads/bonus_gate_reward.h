#pragma once

namespace game {

/// Where a granted bonus-gate ad goes. The scene's bonus track builder installs itself here; in a
/// scene without one a gate reward has nowhere to go and is dropped.
class BonusGateReward {
public:
    virtual ~BonusGateReward() = default;
    /// True while the spider rides the level's own track (not a bonus track).
    virtual bool OnMainTrack() const = 0;
    /// Takes the spider through the gate onto its bonus track.
    virtual void GateBonusEnter() = 0;

    /// The installed gates, or null.
    static BonusGateReward* Current() { return installed_; }
    /// Installs the gates (not owned; null removes them). They must stay alive until replaced.
    static void Install(BonusGateReward* gates) { installed_ = gates; }

private:
    static inline BonusGateReward* installed_ = nullptr;
};

} // namespace game
