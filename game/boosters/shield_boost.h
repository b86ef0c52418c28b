#pragma once
#include "game/boosters/timed_booster.h"

namespace game {

/// The shield, one per scene in the registry's shieldBoost slot, granted by a rewarded ad. While
/// it lasts hurdles break, cutters are harmless and creatures are eatable (their owners listen to
/// onShieldBoostEnter/onShieldBoostExit). On the main track it restores the follow speed of the
/// start of the run, saved 0.05 s (real time) after every start of gameplay; on a bonus track,
/// whose speed is its own, the speeds it found there.
class ShieldBoost : public TimedBooster {
public:
    /// Raised when the shield is applied.
    static engine::OwnedEvent<ShieldBoost> onShieldBoostEnter;
    /// Raised when the shield ends, at its time or early.
    static engine::OwnedEvent<ShieldBoost> onShieldBoostExit;

    /// Applies the shield (the reward of a shield ad); nothing without a spider or once the run is over.
    void ApplyBooster();
    /// Records the shield as the rewarded ad's purpose and asks for the ad.
    void ApplyBoosterAD();
    /// Ends the shield at once without restoring speeds (end point, bonus gate, fail); raises the
    /// exit event even when no shield runs.
    void EndShield();
    /// Saves the restore values 0.05 s of real time from now.
    void AddData();

    void onCreate() override;
    void onDestroy() override;

protected:
    void OnBoostEnd() override;

private:
    // The values AddData saved, kept apart from those a start on a bonus track saves.
    float runStartSpeed_ = 0.0f;
    float runStartAnimatorSpeed_ = 0.0f;
};

} // namespace game
