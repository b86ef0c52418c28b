#pragma once
#include "game/boosters/timed_booster.h"

namespace game {

/// The super booster, started from a button: a timed boost that also raises onSuperBoostEnter
/// with boosterSpeed / 2.5, for whatever else should speed up with it, and hides the other
/// booster objects.
class SuperBooster : public TimedBooster {
public:
    /// The last one created.
    static engine::Ref<SuperBooster> Instance() { return instance_; }
    /// Raised right after the speed-up with boosterSpeed / 2.5.
    static engine::OwnedEvent<SuperBooster, float> onSuperBoostEnter;
    /// Raised when the boost time is over.
    static engine::OwnedEvent<SuperBooster> onSuperBoostExit;

    /// Applies the booster (bound to a button); nothing without a spider or once the run is over.
    void ApplyBooster();

    void onCreate() override;
    void onDestroy() override;

protected:
    void OnSpeedUp() override { onSuperBoostEnter.raise(boosterSpeed / 2.5f); }
    void OnBoostEnd() override { onSuperBoostExit.raise(); }

private:
    static inline engine::Ref<SuperBooster> instance_;
};

} // namespace game
