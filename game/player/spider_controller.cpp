/*
 * Decides which movement behaviour may steer the spider and winds the spider down when a run ends.
 * onCreate resets health, initialises the slots and subscribes to the game events, which then
 * start and stop everything else. Completion and failure both go through StopController and
 * HideCharacter, while the portal pair carries speed and place across a bonus track in
 * currentSpeed and currentPos.
 */
#include "game/player/spider_controller.h"

#include "game/core/game_managers.h"

namespace game {

SPIDER_COMPONENT(SpiderController);

void SpiderController::visitFields(engine::Fields& f) {
    f("spiderBehaviours", spiderBehaviours)("spiderHealthSystem", spiderHealthSystem)("spiderHandler", spiderHandler);
    f("splineMove", splineMove);
    f("cameraStateAnimator", cameraStateAnimator)("minClamp", minClamp)("maxClamp", maxClamp);
}

void SpiderController::onCreate() {
    spiderHealthSystem.Reset();
    for (auto& slot : spiderBehaviours) slot->Init(*this);
    GameManagers::onGameplay.add(this, [this] { OnGameStart(); });
    GameManagers::onLevelComplete.add(this, [this] { OnGameEnd(); });
    GameManagers::onLevelFail.add(this, [this] { OnFail(); });
    // Only slot 0 takes its range from this component; the other slots keep their own.
    if (!spiderBehaviours.empty()) {
        spiderBehaviours[0]->movementRange.min = minClamp;
        spiderBehaviours[0]->movementRange.max = maxClamp;
    }
}

void SpiderController::RunSpiderBehaviour(int behaviorIndex) {
    // The old slot is released before the new one is enabled, so choosing the slot already in use
    // (0 to 0 at game start) leaves it on; the reverse order would leave it off. at() throws for
    // an index outside the list, negative ones included.
    spiderBehaviours.at(static_cast<std::size_t>(currentBehaviour))->SetCanControl(false);
    currentBehaviour = behaviorIndex;
    spiderBehaviours.at(static_cast<std::size_t>(behaviorIndex))->SetCanControl(true);
}

void SpiderController::StopController() {
    for (auto& slot : spiderBehaviours) slot->SetCanControl(false);
}

void SpiderController::OnGameStart() {
    RunSpiderBehaviour(0);
    cameraStateAnimator->setTrigger("GamePlay");
}

// Parks the spider where it stands; safe to run again after a fail or a second completion.
void SpiderController::OnGameEnd() {
    if (SpiderHandler* handler = spiderHandler.get()) handler->SetLevelCanvasActive(false);
    StopController();
    if (engine::SplineFollower* follower = splineMove.get()) {
        follower->followSpeed = 0.0f;
        engine::destroy(follower);
    }
    // Completion keeps the body but makes it kinematic, so forces and gravity no longer move it;
    // OnFail removes the body altogether.
    if (engine::Rigidbody* body = Rigidbody()) body->setIsKinematic(true);
    if (engine::Collider* collider = Collider()) collider->setEnabled(false);
    HideCharacter();
}

void SpiderController::OnFail() {
    if (SpiderHandler* handler = spiderHandler.get()) handler->SetLevelCanvasActive(false);
    StopController();
    engine::SplineFollower* follower = splineMove.get();
    if (follower) follower->followSpeed = 0.0f;
    if (engine::Rigidbody* body = Rigidbody()) engine::destroy(body);
    if (follower) engine::destroy(follower);
    if (engine::Collider* collider = Collider()) collider->setEnabled(false);
    HideCharacter();
}

// The form stops walking and is hidden; a spider that never wore a form has nothing to hide.
void SpiderController::HideCharacter() {
    SpiderHandler* handler = spiderHandler.get();
    if (!handler) return;
    if (engine::Animator* animator = handler->currentAnimator.get()) animator->setTrigger("Idle");
    if (engine::GameObject* insect = handler->currentInsect.get()) insect->setActive(false);
}

void SpiderController::PortalEnter() {
    // Read before the speed is zeroed, otherwise PortalExit would restore 0.
    currentSpeed = splineMove->followSpeed;
    splineMove->followSpeed = 0.0f;
    cameraStateAnimator->setTrigger("BonusLevel");
    currentPos = transform().localPosition();
}

void SpiderController::PortalExit() {
    // currentPos was measured in the follower's frame, so the spider has to be under the follower
    // again before the position is applied.
    transform().setParent(&splineMove->transform());
    transform().setLocalPosition(currentPos);
    splineMove->followSpeed = currentSpeed;
    cameraStateAnimator->setTrigger("GamePlay");
}

void SpiderController::Damage(float damageAmount, glm::vec3 hitPoint) {
    spiderHealthSystem.TakeDamage(damageAmount, hitPoint);
}

void SpiderController::DestroyObject() { spiderHealthSystem.Death(); }

} // namespace game
