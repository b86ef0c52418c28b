/*
 * Keeps one opponent's follow speed in step with the game's events while it races. The speed
 * handlers reach the follower through racingFollower(), which gives nullptr once CanUpdate is set,
 * so they leave an arrived racer's speed alone. The fixed step works apart from them, pulling the
 * racer back to the middle until the same flag stops it.
 */
#include "game/variants/racer_ai.h"

#include "game/boosters/shield_boost.h"
#include "game/boosters/super_booster.h"
#include "game/core/game_managers.h"
#include "game/core/reference_manager.h"
#include "game/player/health_ui_handler.h"
#include "game/player/spider_controller.h"
#include "game/variants/placement_holder.h"
#include "platform/content.h"

#include <algorithm>

namespace game {

SPIDER_COMPONENT(RacerAi);

void RacerAi::visitFields(engine::Fields& f) {
    f("animator", animator)("speed", speed)("rigidbody", rigidbody)("collider", collider);
    f("placmentHolder", placementHolder)("visual", visual)("lerpSpeed", lerpSpeed)("splineMove", splineMove);
}

void RacerAi::onCreate() {
    // Taken before the race start writes the sheet's speed, so ResetSpeed goes back to the
    // follower's scene value.
    if (engine::SplineFollower* follower = splineMove.get()) splineCurrentSpeed = follower->followSpeed;
    GameManagers::onGameplay.add(this, [this] { AssignSpeed(); });
    GameManagers::onLevelFail.add(this, [this] { OnGameFail(); });
    ShieldBoost::onShieldBoostEnter.add(this, [this] { UpDateSpeedOnShield(); });
    SuperBooster::onSuperBoostEnter.add(this, [this](float value) { UpDateSpeed(value); });
}

void RacerAi::onStart() {
    engine::SplineFollower* follower = splineMove.get();
    if (!follower || follower->spline) return;
    const ReferenceManager* registry = ReferenceManager::Instance();
    if (registry && registry->spiderController && registry->spiderController->splineMove)
        follower->setSpline(registry->spiderController->splineMove->spline);
}

engine::SplineFollower* RacerAi::racingFollower() const { return CanUpdate ? nullptr : splineMove.get(); }

void RacerAi::onFixedStep() {
    if (CanUpdate) return;
    engine::Transform& t = transform();
    const glm::vec3 local = t.localPosition();
    // A step of 0.02 s at lerpSpeed 2 gives 0.04, so an offset of 1 shrinks to 0.96; the clamp
    // keeps a long step or high rate from overshooting the middle.
    const float fraction = std::clamp(engine::time().fixedDeltaTime * lerpSpeed, 0.0f, 1.0f);
    t.setLocalPosition(glm::mix(local, glm::vec3(0.0f, local.y, 0.0f), fraction));
}

void RacerAi::AssignSpeed() {
    if (engine::SplineFollower* follower = racingFollower()) follower->followSpeed = speed;
    if (engine::Animator* a = animator.get()) a->setTrigger("Walk");
}

void RacerAi::SetAiName(const std::string& name) { placementHolder->SetAIName(name); }

void RacerAi::AiSpider(engine::GameObject& model) {
    if (HealthUIHandler* badge = model.getComponentInChildren<HealthUIHandler>()) badge->gameObject().setActive(false);
    model.transform().setParent(visual.get(), true);
    // Set after the parenting, because zero is the origin of visual only once the model is its
    // child.
    model.transform().setLocalPosition(glm::vec3(0.0f));
    animator = model.getComponentInChildren<engine::Animator>();
}

void RacerAi::SetSpideridel() {
    if (engine::Animator* a = animator.get()) a->setTrigger("Idle");
}

void RacerAi::HidePlacement() { placementHolder->CanvusHide(); }

void RacerAi::UpDateSpeed(float value) {
    // Boosts add up: a speed of 10 becomes 17 after one shield and 24 after two.
    if (engine::SplineFollower* follower = racingFollower()) follower->followSpeed += value;
}

void RacerAi::UpDateSpeedOnShield() { UpDateSpeed(7.0f); }

void RacerAi::ResetSpeed() {
    if (engine::SplineFollower* follower = racingFollower()) follower->followSpeed = splineCurrentSpeed;
}

void RacerAi::OnGameFail() {
    engine::SplineFollower* follower = racingFollower();
    // An arrived racer was already sent to Idle by the finish, so a fail leaves it alone.
    if (!follower) return;
    follower->followSpeed = 0.0f;
    SetSpideridel();
}

} // namespace game
