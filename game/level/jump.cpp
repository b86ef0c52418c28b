#include "game/level/jump.h"

#include "game/core/game_managers.h"
#include "game/core/reference_manager.h"
#include "game/feedback/sound_handler.h"
#include "game/feedback/vibration_manager.h"
#include "game/player/spider_controller.h"
#include "game/presentation/camera_state_controller.h"
#include "game/variants/racer_ai.h"
#include "platform/content/content_check.h"
#include "platform/physics.h"
#include "platform/spline.h"

namespace game {

SPIDER_COMPONENT(Jump);

void Jump::visitFields(engine::Fields& f) {
    f("jumpTarget", jumpTarget)("jumpHight", jumpHeight)("jumpSpeed", jumpSpeed);
    f("trempolineAnimation", trampolineAnimation);
    engine::requireWithin(jumpSpeed, 0.01f, 60.0f, "jumpSpeed");
}

void Jump::onTriggerEnter(engine::Collider& other) {
    SoundHandler& sound = *SoundHandler::Instance();
    if (SpiderController* player = other.gameObject().getComponent<SpiderController>()) {
        if (engine::Rigidbody* body = player->Rigidbody()) { // a failed spider has lost its body
            body->setIsKinematic(true);
            Action(player->transform(), *body, true);
            sound.PlayOneShot(sound.Jump(), 1.0f);
            VibrationManager::Instance()->HardVibrate();
        }
    }
    if (RacerAi* racer = other.gameObject().getComponent<RacerAi>()) {
        if (engine::Rigidbody* body = racer->Rigidbody()) { // an arrived racer has lost its body
            body->setIsKinematic(true);
            Action(racer->transform(), *body);
            sound.PlayOneShot(sound.Jump(), 1.0f);
        }
    }
}

void Jump::Action(engine::Transform& player, engine::Rigidbody& rigidbody, bool isPlayer) {
    if (isPlayer) ReferenceManager::Instance()->cameraStateController->ShakeCamera();
    if (engine::TweenAnimation* bounce = trampolineAnimation.get()) bounce->restart();
    engine::Ref<engine::Rigidbody> body(rigidbody);
    engine::tweenJump(player, jumpTarget->position(), jumpHeight, 1, jumpSpeed)
        .setEase(engine::Ease::Linear)
        .onComplete([body, isPlayer] {
            const bool runEnded =
                GameManagers::gameState == GameState::Complete || GameManagers::gameState == GameState::Fail;
            engine::Rigidbody* landed = body.get();
            if (!landed || runEnded) return;
            landed->setIsKinematic(false);
            if (isPlayer) CatchUpWithFollower(landed->transform());
        });
}

// The landing point stays where it is while the follower runs on, so a fast spider lands behind
// its mark; left there, the lag grows with every pad until the end area's last trigger is out of
// reach. The spider runs back onto its mark along the track, keeping its sideways offset.
void Jump::CatchUpWithFollower(engine::Transform& spider) {
    engine::Transform* carrier = spider.parent();
    if (!carrier || !carrier->gameObject().getComponent<engine::SplineFollower>()) return;
    if (spider.localPosition().z > kOnMark) engine::tweenLocalMoveZ(spider, 0.0f, kCatchUpSeconds);
}

} // namespace game
