#include "game/finish/end_point_detection.h"

#include "game/boosters/shield_boost.h"
#include "game/core/reference_manager.h"
#include "game/feedback/sound_handler.h"
#include "game/freeplay/power_system.h"
#include "game/player/spider_controller.h"
#include "game/player/spider_handler.h"
#include "platform/content.h"
#include "platform/physics.h"
#include "platform/tween.h"

namespace game {

SPIDER_COMPONENT_AS(EndPointDetection, "EndPointDetaction");

engine::OwnedEvent<EndPointDetection> EndPointDetection::OnEndPointReached;

void EndPointDetection::visitFields(engine::Fields& f) { f("collider", collider)("EndPointspeed", EndPointSpeed); }

void EndPointDetection::onStart() { spiderController = ReferenceManager::Instance()->spiderController; }

// Two colliders of the spider can enter in the same physics step, before the disabled volume
// stops reporting: the flag keeps the entry to one.
void EndPointDetection::onTriggerEnter(engine::Collider& other) {
    SpiderHandler* spider = other.gameObject().getComponent<SpiderHandler>();
    if (!spider || reached_) return;
    reached_ = true;
    collider->setEnabled(false);
    OnEndPointReached.raise();
    if (PowerSystem* powers = ReferenceManager::Instance()->powerSystem.get()) powers->DisableButton();
    if (ShieldBoost* shield = ReferenceManager::Instance()->shieldBoost.get()) shield->EndShield();
    SpiderController& controller = *spiderController;
    controller.spiderBehaviours.at(0)->movementRange.min = 0.0f;
    controller.spiderBehaviours.at(0)->movementRange.max = 0.0f;
    engine::tweenLocalMoveX(controller.transform(), 0.5f, 0.5f);
    controller.StopController();
    controller.splineMove->followSpeed = EndPointSpeed;
    controller.cameraStateAnimator->setTrigger("EndPointCam");
    spider->levelCanvas->setActive(false);
    // The line of end-point creatures lies ahead: their own clip announces it.
    SoundHandler::Instance()->PlayOneShot(SoundHandler::Instance()->EndPointEnemy(), 1.0f);
}

void EndPointDetection::onDestroy() { OnEndPointReached.clear(); }

} // namespace game
