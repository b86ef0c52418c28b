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
// first of them started. `count` holds the boosts acting on `follower`; `alive` holds those and
// the ones that let go of a follower the spider left, which still keep the animator fast.
struct BoostsUnderWay {
    int alive = 0;
    int count = 0;
    float restingSpeed = 0.0f;
    float restingAnimatorSpeed = 0.0f;
    engine::Ref<engine::SplineFollower> follower;
    // Follow speed the boosts added to `follower` and did not take back: stopped boosts leave it.
    float bonus = 0.0f;
    // Bumped by every release, so a boost knows whether its follower is still the boosts' one.
    int generation = 0;
};
BoostsUnderWay underWay;
} // namespace

// One boost under way, counted for as long as its routine lives: to its end, or until it is
// stopped or its booster destroyed (the routine's frame goes then).
class TimedBooster::Running {
public:
    Running(const TimedBooster& booster, engine::SplineFollower& follower) : generation_(underWay.generation) {
        if (underWay.count == 0) {
            underWay.restingSpeed = booster.currentSpeed;
            // A bonus left by stopped boosts is the old follower's, not this one's.
            if (underWay.follower.get() != &follower) underWay.bonus = 0.0f;
            underWay.follower = &follower;
        }
        if (underWay.alive == 0) underWay.restingAnimatorSpeed = booster.currentAnimatorSpeed;
        ++underWay.count;
        ++underWay.alive;
    }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
    ~Running() { end(); }
    /// Stops counting this boost.
    void end() {
        if (!counted_) return;
        counted_ = false;
        --underWay.alive;
        if (onFollower()) --underWay.count;
    }
    /// True while the boost still acts on the follower it sped up.
    bool onFollower() const { return generation_ == underWay.generation; }

private:
    int generation_;
    bool counted_ = true;
};

void TimedBooster::visitFields(engine::Fields& f) {
    f("spiderHandler", spiderHandler)("boosterSpeed", boosterSpeed)("boosterTime", boosterTime);
}

engine::SplineFollower& TimedBooster::Follower() {
    SpiderController& controller = *ReferenceManager::Instance()->spiderController;
    if (engine::Transform* parent = controller.transform().parent())
        if (auto* carrier = parent->gameObject().getComponent<engine::SplineFollower>()) return *carrier;
    return *controller.splineMove;
}

bool TimedBooster::OnMainFollower() {
    return &Follower() == ReferenceManager::Instance()->spiderController->splineMove.get();
}

bool TimedBooster::HasFollower() {
    SpiderController* controller = ReferenceManager::Instance()->spiderController.get();
    return controller && controller->splineMove;
}

bool TimedBooster::RunOver() { return GameManagers::RunEnded() || !HasFollower(); }

void TimedBooster::SaveRestoreValues() {
    currentSpeed = underWay.count > 0 ? underWay.restingSpeed : Follower().followSpeed;
    currentAnimatorSpeed = underWay.alive > 0 ? underWay.restingAnimatorSpeed : spiderHandler->currentAnimator->speed;
}

void TimedBooster::ReleaseFollower() {
    if (engine::SplineFollower* follower = underWay.follower.get()) follower->followSpeed -= underWay.bonus;
    underWay.follower = nullptr;
    underWay.bonus = 0.0f;
    underWay.count = 0;
    ++underWay.generation;
}

void TimedBooster::PlayBoosterFeedback() {
    SoundHandler::Instance()->PlayOneShot(SoundHandler::Instance()->Booster(), 1.0f);
    VibrationManager::Instance()->HardVibrate();
}

engine::Routine TimedBooster::Boost() {
    engine::SplineFollower& boosted = Follower();
    Running running(*this, boosted);
    boosted.followSpeed += boosterSpeed;
    underWay.bonus += boosterSpeed;
    OnSpeedUp();
    spiderHandler->currentAnimator->speed = 2.0f;
    co_await engine::waitSeconds(boosterTime);
    OnBoostEnd();
    const bool onFollower = running.onFollower();
    running.end();
    // The run may have ended meanwhile (the follower is removed at the finish) or the form been
    // swapped: restore what is still there. Boosts still under way keep the animator fast.
    if (SpiderHandler* spider = spiderHandler.get())
        if (engine::Animator* animator = spider->currentAnimator.get(); animator && underWay.alive == 0)
            animator->speed = currentAnimatorSpeed;
    // A boost whose follower the spider left has nothing more to take back.
    if (!onFollower) co_return;
    const bool last = underWay.count == 0;
    underWay.bonus = last ? 0.0f : underWay.bonus - boosterSpeed;
    if (engine::SplineFollower* follower = underWay.follower.get())
        follower->followSpeed = last ? currentSpeed : follower->followSpeed - boosterSpeed;
}

} // namespace game
