#pragma once
#include "game/boosters/timed_booster.h"

namespace game {

/// The special booster, started from a button: a timed boost during which creatures are eatable
/// (their owners listen to onSpecialBoostEnter/onSpecialBoostExit). Ends early on fail and at the
/// end point.
class SpecialBooster : public TimedBooster {
public:
    /// The last one created.
    static engine::Ref<SpecialBooster> Instance() { return instance_; }
    /// Raised when the special booster is applied.
    static engine::OwnedEvent<SpecialBooster> onSpecialBoostEnter;
    /// Raised when it ends, at its time or early.
    static engine::OwnedEvent<SpecialBooster> onSpecialBoostExit;

    /// Applies the booster (bound to a button); nothing without a spider or once the run is over.
    void ApplyBooster();
    /// Records the special booster as the rewarded ad's purpose (SpiderSpeedAD) and asks for the
    /// ad; its grant applies the booster during Gameplay.
    void ApplyBoosterAD();
    /// Ends the booster at once without restoring speeds.
    void EndSpecialBooster();

    void onCreate() override;
    void onDestroy() override;

protected:
    void OnBoostEnd() override;

private:
    static inline engine::Ref<SpecialBooster> instance_;
};

} // namespace game
