/*
 * Plays the spider's death on a blade as a short timed sequence: contact, loss of control, a 0.1 s
 * pause, then the loose body, a camera shake and the Fail state. The shield flag, kept up to date
 * by the booster's enter and exit events, is tested only at the moment of contact.
 */
#include "game/level/cutt_fail.h"

#include "game/boosters/shield_boost.h"
#include "game/core/game_managers.h"
#include "game/core/refrence_manager.h"
#include "game/player/spider_controller.h"
#include "game/player/spider_handler.h"
#include "game/presentation/camera_sate_controller.h"
#include "game/feedback/sound_handler.h"
#include "game/feedback/viberation_manager.h"

namespace game {

SPIDER_COMPONENT(CuttFail);

void CuttFail::onCreate() {
    spiderController = RefrenceManager::Instance()->spiderController;
    ShieldBoost::onShieldBoostExit.add(this, [this] { DeactivateShield(); });
    ShieldBoost::onShieldBoostEnter.add(this, [this] { ActivateShield(); });
}

void CuttFail::onTriggerEnter(engine::Collider& other) {
    if (isShield || isSpiderDead) return;
    SpiderHandler* spider = other.gameObject().getComponent<SpiderHandler>();
    // Contacts by objects without a SpiderHandler leave the blade armed.
    if (!spider) return;
    isSpiderDead = true;
    startRoutine(Cut(*spider), "Cut");
}

engine::Routine CuttFail::Cut(SpiderHandler& spider) {
    SpiderController& controller = *spiderController;
    CameraSateController& camera = *RefrenceManager::Instance()->cameraSateController;
    // Steering, collider and camera brain go off before the pause, so the spider is already out of
    // play while the death particles start.
    controller.StopController();
    if (engine::Collider* collider = controller.Collider()) collider->setEnabled(false);
    if (engine::Rigidbody* body = controller.Rigidbody()) body->setConstraints(engine::RigidbodyConstraints::None);
    camera.DisableBrain();
    spider.deathParticle->play();
    co_await engine::waitSeconds(0.1f);
    // Another hazard may have failed the run meanwhile and taken the body away.
    if (engine::Rigidbody* body = spiderController ? spiderController->Rigidbody() : nullptr)
        body->setIsKinematic(false);
    RefrenceManager::Instance()->cameraSateController->ShakeCamera();
    Action();
}

void CuttFail::Action() {
    SoundHandler& sound = *SoundHandler::Instance();
    sound.PlayOneShot(sound.Hurdle(), 1.0f);
    ViberationManager::Instance()->HardVibrate();
    // Already set when the cut came from a contact; a direct call to this public method marks the
    // blade as used too.
    isSpiderDead = true;
    GameManagers::changeGameState(GameState::Fail);
}

} // namespace game
