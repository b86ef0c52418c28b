/*
 * Starts the boss fight when the spider enters and turns pointer presses into thrown projectiles
 * until the level completes. canShoot links the steps: onTriggerEnter sets it, onUpdate throws
 * only while it is true, and OnComplete clears it. ShootParticle does not check its two references
 * itself, so it depends on onTriggerEnter having found both set.
 */
#include "game/variants/fight_area.h"

#include "game/core/game_managers.h"
#include "game/feedback/sound_handler.h"
#include "game/player/spider_controller.h"
#include "game/variants/designer_error.h"
#include "platform/physics.h"
#include "platform/spline.h"
#include "platform/tween.h"

namespace game {

SPIDER_COMPONENT(FightArea);

void FightArea::visitFields(engine::Fields& f) {
    f("particalprefeb", particalprefeb)("hitPoint", hitPoint)("animator", animator)("tap", tap);
}

void FightArea::onCreate() {
    if (!particalprefeb) return RefuseDesignerError(*this, "particalprefeb", "has no projectile template");
    if (!hitPoint) return RefuseDesignerError(*this, "hitPoint", "has no hit spot");
    GameManagers::onLevelComplete.add(this, [this] { OnComplete(); });
}

void FightArea::onTriggerEnter(engine::Collider& other) {
    // Other colliders are ignored, such as a projectile thrown from this object's own position.
    SpiderController* spider = other.gameObject().getComponent<SpiderController>();
    if (!spider || canShoot || !particalprefeb || !hitPoint) return; // a refused area stays shut
    canShoot = true;
    if (engine::Animator* area = animator.get()) area->setTrigger("Alert");
    if (engine::Animator* cameraStates = spider->cameraStateAnimator.get()) cameraStates->setTrigger("Fight");
    if (SpiderHandler* growth = spider->spiderHandler.get())
        if (engine::Animator* a = growth->currentAnimator.get()) a->setTrigger("Idle");
    // The scaling takes a second, so the callback holds a Ref and asks again whether the hint
    // still exists.
    engine::Ref<engine::GameObject> hint = tap;
    engine::tweenScale(spider->transform(), 2.2f, 1.0f).onComplete([hint] {
        if (engine::GameObject* shown = hint.get()) shown->setActive(true);
    });
    if (engine::Rigidbody* body = spider->Rigidbody()) body->setIsKinematic(true);
    // Without its follower the spider is no longer carried along the track, and the kinematic body
    // no longer answers to forces.
    if (engine::SplineFollower* follower = spider->splineMove.get()) engine::destroy(follower);
    engine::prefs().setInt("Track", 1);
    SoundHandler::Instance()->PlayOneShot(SoundHandler::Instance()->BossFight(), 1.0f);
}

void FightArea::onUpdate() {
    if (!canShoot || !engine::input().pointerDown()) return;
    ShootParticle();
    if (engine::GameObject* hint = tap.get()) hint->setActive(false);
}

void FightArea::ShootParticle() {
    engine::GameObject* thrown = engine::instantiate(*particalprefeb); // keeps the template's rotation
    thrown->transform().setPosition(transform().position());
    engine::tweenJump(thrown->transform(), hitPoint->position(), 4.0f, 1, 1.0f);
    // Lives for one second, as long as its jump, so repeated presses leave no projectiles behind.
    engine::destroy(thrown, 1.0f);
}

} // namespace game
