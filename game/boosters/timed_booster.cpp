#include "game/boosters/timed_booster.h"

#include "game/core/game_managers.h"
#include "game/core/reference_manager.h"
#include "game/feedback/sound_handler.h"
#include "game/feedback/vibration_manager.h"
#include "game/player/spider_controller.h"
#include "game/player/spider_handler.h"
#include "platform/content.h"
#include "platform/spline.h"

namespace game {

namespace {
// The boosts under way in the scene, of every booster, and the speeds the spider had before the
// first of them started.
struct BoostsUnderWay {
    int count = 0;
    float restingSpeed = 0.0f;
    float restingAnimatorSpeed = 0.0f;
};
BoostsUnderWay underWay;
} // namespace

// One boost under way, counted for as long as its routine lives: to its end, or until it is
// stopped or its booster destroyed (the routine's frame goes then).
class TimedBooster::Running {
public:
    explicit Running(const TimedBooster& booster) {
        if (underWay.count == 0) {
            underWay.restingSpeed = booster.currentSpeed;
            underWay.restingAnimatorSpeed = booster.currentAnimatorSpeed;
        }
        ++underWay.count;
    }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
    ~Running() { end(); }
    /// Stops counting this boost; true when no other boost is under way.
    bool end() {
        if (counted_) {
            counted_ = false;
            --underWay.count;
        }
        return underWay.count == 0;
    }

private:
    bool counted_ = true;
};

void TimedBooster::visitFields(engine::Fields& f) {
    f("spiderHandler", spiderHandler)("boosterSpeed", boosterSpeed)("boosterTime", boosterTime);
}

engine::SplineFollower& TimedBooster::Follower() { return *ReferenceManager::Instance()->spiderController->splineMove; }

bool TimedBooster::HasFollower() {
    SpiderController* controller = ReferenceManager::Instance()->spiderController.get();
    return controller && controller->splineMove;
}

bool TimedBooster::RunOver() { return GameManagers::RunEnded() || !HasFollower(); }

void TimedBooster::SaveRestoreValues() {
    if (underWay.count > 0) {
        currentSpeed = underWay.restingSpeed;
        currentAnimatorSpeed = underWay.restingAnimatorSpeed;
        return;
    }
    currentSpeed = Follower().followSpeed;
    currentAnimatorSpeed = spiderHandler->currentAnimator->speed;
}

void TimedBooster::PlayBoosterFeedback() {
    SoundHandler::Instance()->PlayOneShot(SoundHandler::Instance()->Booster(), 1.0f);
    VibrationManager::Instance()->HardVibrate();
}

engine::Routine TimedBooster::Boost() {
    Running running(*this);
    Follower().followSpeed += boosterSpeed;
    OnSpeedUp();
    spiderHandler->currentAnimator->speed = 2.0f;
    co_await engine::waitSeconds(boosterTime);
    OnBoostEnd();
    const bool last = running.end();
    // The run may have ended meanwhile (the follower is removed at the finish) or the form been
    // swapped: restore what is still there. Boosts still under way keep the animator fast.
    if (SpiderHandler* spider = spiderHandler.get())
        if (engine::Animator* animator = spider->currentAnimator.get(); animator && last)
            animator->speed = currentAnimatorSpeed;
    if (SpiderController* controller = ReferenceManager::Instance()->spiderController.get())
        if (engine::SplineFollower* follower = controller->splineMove.get())
            follower->followSpeed = last ? currentSpeed : follower->followSpeed - boosterSpeed;
}

} // namespace game
