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

#include <algorithm>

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
    // The body by its id alone keeps the callback within its own storage: no heap per jump.
    const engine::HandleId body = rigidbody.id();
    engine::tweenJump(player, jumpTarget->position(), jumpHeight, 1, jumpSpeed)
        .setEase(engine::Ease::Linear)
        .onComplete([body, isPlayer] {
            engine::Rigidbody* landed = engine::RefTraits<engine::Rigidbody>::resolve(body);
            if (!landed || GameManagers::RunEnded()) return;
            landed->setIsKinematic(false);
            if (isPlayer) CatchUpWithFollower(landed->transform());
        });
}

// The landing point stays where it is while the follower runs on, so the spider lands off its
// mark: behind it when the follower outran the arc, ahead of it when the arc outran the follower.
// Left there, the gap grows with every pad until the end area's last trigger is out of reach (or
// the spider runs off its follower's camera). The spider runs back onto its mark along the
// track, keeping its sideways offset; ahead of it, it slows to no less than half its follower's
// speed rather than run backwards (and over the pad again), so a stopped follower is not waited for.
void Jump::CatchUpWithFollower(engine::Transform& spider) {
    engine::Transform* carrier = spider.parent();
    const engine::SplineFollower* follower =
        carrier ? carrier->gameObject().getComponent<engine::SplineFollower>() : nullptr;
    if (!follower) return;
    const float offMark = spider.localPosition().z;
    if (offMark > kOnMark) {
        engine::tweenLocalMoveZ(spider, 0.0f, kCatchUpSeconds);
    } else if (offMark < -kOnMark && follower->followSpeed > 0.0f) {
        const float seconds = std::max(kCatchUpSeconds, -offMark / (0.5f * follower->followSpeed));
        engine::tweenLocalMoveZ(spider, 0.0f, seconds).setEase(engine::Ease::Linear);
    }
}

} // namespace game
