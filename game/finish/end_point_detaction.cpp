#include "game/finish/end_point_detaction.h"

#include "game/boosters/shield_boost.h"
#include "game/core/refrence_manager.h"
#include "game/player/spider_controller.h"
#include "game/player/spider_handler.h"
#include "platform/content.h"
#include "platform/physics.h"
#include "platform/tween.h"

namespace game {

SPIDER_COMPONENT(EndPointDetaction);

engine::OwnedEvent<EndPointDetaction> EndPointDetaction::OnEndPointReached;

void EndPointDetaction::visitFields(engine::Fields& f) {
    f("collider", collider)("EndPointspeed", EndPointspeed);
}

void EndPointDetaction::onStart() { spiderController = RefrenceManager::Instance()->spiderController; }

// Two colliders of the spider can enter in the same physics step, before the disabled volume
// stops reporting: the flag keeps the entry to one.
void EndPointDetaction::onTriggerEnter(engine::Collider& other) {
    SpiderHandler* spider = other.gameObject().getComponent<SpiderHandler>();
    if (!spider || reached_) return;
    reached_ = true;
    collider->setEnabled(false);
    OnEndPointReached.raise();
    // The powers' button joins this once powers exist; a running shield ends here.
    if (ShieldBoost* shield = RefrenceManager::Instance()->shieldBoost.get()) shield->EndSpecialBooster();
    SpiderController& controller = *spiderController;
    controller.spiderBehaviours.at(0)->movementRange.min = 0.0f;
    controller.spiderBehaviours.at(0)->movementRange.max = 0.0f;
    engine::tweenLocalMoveX(controller.transform(), 0.5f, 0.5f);
    controller.StopController();
    controller.splineMove->followSpeed = EndPointspeed;
    controller.cameraStateAnimator->setTrigger("EndPointCam");
    spider->levelCanvus->setActive(false);
}

void EndPointDetaction::onDestroy() { OnEndPointReached.clear(); }

} // namespace game
