#pragma once
#include "platform/content.h"
#include "platform/engine.h"

namespace engine {
class SplineFollower;
}

namespace game {

class SpiderHandler;

/// The mechanism the four timed boosters share: the boost routine "Booster" adds boosterSpeed to
/// the follow speed of the spline follower that carries the spider (the main track's, or a bonus
/// track's while one is ridden) and plays the spider's animator at speed 2; after boosterTime
/// seconds of scaled time it takes its bonus back. Boosts overlap (two taps, a button during a
/// pad): each ending boost takes back only its own bonus, and the last one to end puts back the
/// saved values. While any boost runs, a start keeps the values saved by the first start, so the
/// spider comes back to the speed it had before them. When the spider changes followers the boosts
/// under way let go of the one it leaves (ReleaseFollower). The boosters differ in how they start,
/// when they save the values and which events they raise.
class TimedBooster : public engine::Component {
public:
    /// The spider whose animator is sped up.
    engine::Ref<SpiderHandler> spiderHandler;
    /// Added to the follow speed for the boost (world units per second).
    float boosterSpeed = 0.0f;
    /// Length of the boost in seconds of scaled time.
    float boosterTime = 0.0f;
    /// The follow speed and animator speed the boost restores.
    float currentSpeed = 0.0f;
    float currentAnimatorSpeed = 0.0f;

    /// Stops a running boost routine without restoring anything.
    void StopBoost() { stopRoutine("Booster"); }

    /// The spider is about to leave the follower the boosts act on (a bonus track's start or
    /// end): the bonus they put on it and did not take back comes off, stopped boosts' included,
    /// and the boosts still under way change no follow speed from now on.
    static void ReleaseFollower();

    /// The designer-set spider, bonus and time.
    void visitFields(engine::Fields& f) override;

protected:
    /// The follower that carries the registry's spider controller: the one it is parented to, or
    /// the controller's own when its parent has none; throws a missing reference when absent.
    static engine::SplineFollower& Follower();
    /// True while the spider rides the main track's follower.
    static bool OnMainFollower();
    /// False once the run's end has taken the main follower away.
    static bool HasFollower();
    /// True once the run was completed or failed, or its follower is gone: boosters are inert.
    static bool RunOver();
    /// Saves the follower's speed and the spider animator's speed as the values to restore, or,
    /// while boosts run, the values saved by the first of them.
    void SaveRestoreValues();
    /// The Booster clip once at volume 1 and a hard haptic pulse.
    static void PlayBoosterFeedback();
    /// Starts one more boost routine; a second one runs beside a first.
    void StartBoost() { startRoutine(Boost(), "Booster"); }
    /// Ends now: stops the routines and runs the end step, restoring no speed.
    void EndBoostNow() {
        StopBoost();
        OnBoostEnd();
    }

    /// Right after the speed-up.
    virtual void OnSpeedUp() {}
    /// When the boost time is over, before the values are restored.
    virtual void OnBoostEnd() {}

private:
    class Running;
    engine::Routine Boost();
};

} // namespace game
