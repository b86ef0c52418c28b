/*
 * Ends the run when the player's spider touches a blade. The trigger filters contacts and starts
 * the Cut routine, which stops the spider at once, waits 0.1 s, lets the body fall and hands over
 * to Action for the sound, the pulse and the Fail state. Shield events switch a flag that the
 * trigger reads.
 */
#include "game/level/cut_fail.h"

#include "game/boosters/shield_boost.h"
#include "game/core/game_managers.h"
#include "game/core/reference_manager.h"
#include "game/feedback/sound_handler.h"
#include "game/feedback/vibration_manager.h"
#include "game/player/spider_controller.h"
#include "game/player/spider_handler.h"
#include "game/presentation/camera_state_controller.h"

namespace game {

SPIDER_COMPONENT_AS(CutFail, "CuttFail");

void CutFail::onCreate() {
    spiderController = ReferenceManager::Instance()->spiderController;
    ShieldBoost::onShieldBoostExit.add(this, [this] { DeactivateShield(); });
    ShieldBoost::onShieldBoostEnter.add(this, [this] { ActivateShield(); });
}

void CutFail::onTriggerEnter(engine::Collider& other) {
    if (isShield || isSpiderDead || GameManagers::RunEnded()) return;
    SpiderHandler* spider = other.gameObject().getComponent<SpiderHandler>();
    if (!spider) return;
    // Set before the routine starts, so a second contact during its 0.1 s wait cannot start
    // another cut.
    isSpiderDead = true;
    startRoutine(Cut(*spider), "Cut");
}

engine::Routine CutFail::Cut(SpiderHandler& spider) {
    SpiderController& controller = *spiderController;
    CameraStateController& camera = *ReferenceManager::Instance()->cameraStateController;
    controller.StopController();
    if (engine::Collider* collider = controller.Collider()) collider->setEnabled(false);
    // Lifts the constraints now, so that the body can move and turn freely once it stops being
    // kinematic after the wait.
    if (engine::Rigidbody* body = controller.Rigidbody()) body->setConstraints(engine::RigidbodyConstraints::None);
    camera.DisableBrain();
    spider.deathParticle->play();
    co_await engine::waitSeconds(0.1f);
    // Another hazard may have failed the run meanwhile and taken the body away.
    if (engine::Rigidbody* body = spiderController ? spiderController->Rigidbody() : nullptr)
        body->setIsKinematic(false);
    // Looked up again after the wait; the references taken at the top are used only before it.
    ReferenceManager::Instance()->cameraStateController->ShakeCamera();
    Action();
}

void CutFail::Action() {
    if (GameManagers::RunEnded()) return; // another hazard ended the run during the cut
    SoundHandler& sound = *SoundHandler::Instance();
    sound.PlayOneShot(sound.Hurdle(), 1.0f);
    VibrationManager::Instance()->HardVibrate();
    isSpiderDead = true;
    GameManagers::changeGameState(GameState::Fail);
}

} // namespace game
