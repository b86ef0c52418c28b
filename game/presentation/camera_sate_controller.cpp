/*
 * Shakes a virtual camera by giving its noise component a profile for half a second, and can
 * switch the camera brain off. Both public shakes run the same routine, each on its own camera.
 */
#include "game/presentation/camera_sate_controller.h"

namespace game {

SPIDER_COMPONENT(CameraSateController);

void CameraSateController::visitFields(engine::Fields& f) {
    f("vCamGamePlay", vCamGamePlay)("vCamFreePlay", vCamFreePlay)("cameraBrain", cameraBrain);
    f("myNoiseProfile", myNoiseProfile);
}

void CameraSateController::ShakeCamera() { startRoutine(Shake(vCamGamePlay)); }
void CameraSateController::ShakeFreePlayCamera() { startRoutine(Shake(vCamFreePlay)); }
void CameraSateController::DisableBrain() { cameraBrain->setEnabled(false); }

engine::Routine CameraSateController::Shake(engine::Ref<engine::VirtualCamera> camera) {
    engine::CameraNoise* noise = camera->getComponent<engine::CameraNoise>();
    if (!noise) throw engine::MissingReferenceError("the camera to shake has no CameraNoise component");
    noise->setProfile(myNoiseProfile);
    // The component may be destroyed during the wait, so it is reached through a Ref afterwards.
    engine::Ref<engine::CameraNoise> kept(noise);
    co_await engine::waitSeconds(0.5f);
    if (engine::CameraNoise* still = kept.get()) still->setProfile(nullptr);
}

} // namespace game
