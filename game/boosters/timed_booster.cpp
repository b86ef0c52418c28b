#include "game/boosters/timed_booster.h"

#include "game/core/reference_manager.h"
#include "game/feedback/sound_handler.h"
#include "game/feedback/vibration_manager.h"
#include "game/player/spider_controller.h"
#include "game/player/spider_handler.h"
#include "platform/content.h"
#include "platform/spline.h"

namespace game {

void TimedBooster::visitFields(engine::Fields& f) {
    f("spiderHandler", spiderHandler)("boosterSpeed", boosterSpeed)("boosterTime", boosterTime);
}

engine::SplineFollower& TimedBooster::Follower() { return *ReferenceManager::Instance()->spiderController->splineMove; }

bool TimedBooster::HasFollower() {
    SpiderController* controller = ReferenceManager::Instance()->spiderController.get();
    return controller && controller->splineMove;
}

void TimedBooster::SaveRestoreValues() {
    currentSpeed = Follower().followSpeed;
    currentAnimatorSpeed = spiderHandler->currentAnimator->speed;
}

void TimedBooster::PlayBoosterFeedback() {
    SoundHandler::Instance()->PlayOneShot(SoundHandler::Instance()->Booster(), 1.0f);
    VibrationManager::Instance()->HardVibrate();
}

engine::Routine TimedBooster::Boost() {
    Follower().followSpeed += boosterSpeed;
    OnSpeedUp();
    spiderHandler->currentAnimator->speed = 2.0f;
    co_await engine::waitSeconds(boosterTime);
    OnBoostEnd();
    // The run may have ended meanwhile (the follower is removed at the finish) or the form been
    // swapped: restore what is still there.
    if (SpiderHandler* spider = spiderHandler.get())
        if (engine::Animator* animator = spider->currentAnimator.get()) animator->speed = currentAnimatorSpeed;
    if (SpiderController* controller = ReferenceManager::Instance()->spiderController.get())
        if (engine::SplineFollower* follower = controller->splineMove.get()) follower->followSpeed = currentSpeed;
}

} // namespace game
