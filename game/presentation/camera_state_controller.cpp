/*
 * Runs half-second camera shakes as routines that set a noise profile and later clear it, and can
 * disable the camera brain. A camera without a CameraNoise component throws before anything is
 * changed.
 */
#include "game/presentation/camera_state_controller.h"

namespace game {

// The registered name differs from the class name.
SPIDER_COMPONENT_AS(CameraStateController, "CameraSateController");

void CameraStateController::visitFields(engine::Fields& f) {
    f("vCamGamePlay", vCamGamePlay)("vCamFreePlay", vCamFreePlay)("cameraBrain", cameraBrain);
    f("myNoiseProfile", myNoiseProfile);
}

void CameraStateController::ShakeCamera() { startRoutine(Shake(vCamGamePlay)); }
void CameraStateController::ShakeFreePlayCamera() { startRoutine(Shake(vCamFreePlay)); }
void CameraStateController::DisableBrain() { cameraBrain->setEnabled(false); }

engine::Routine CameraStateController::Shake(engine::Ref<engine::VirtualCamera> camera) {
    engine::CameraNoise* noise = camera->getComponent<engine::CameraNoise>();
    if (!noise) throw engine::MissingReferenceError("the camera to shake has no CameraNoise component");
    noise->setProfile(myNoiseProfile);
    engine::Ref<engine::CameraNoise> kept(noise);
    co_await engine::waitSeconds(0.5f);
    // Clears the profile only if the component outlived the wait; a null profile ends the shake.
    if (engine::CameraNoise* still = kept.get()) still->setProfile(nullptr);
}

} // namespace game
