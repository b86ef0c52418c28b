/*
 * Runs the three lists in dependency order: drivers set the standby flags that brains choose by,
 * and cameras take the places that brains read.
 */
#include "platform/camera_rig/camera_rig.h"

#include "platform/camera_rig/camera_brain.h"
#include "platform/camera_rig/camera_state_driver.h"
#include "platform/camera_rig/virtual_camera.h"
#include "platform/engine/time.h"

namespace engine {

void CameraRig::lateUpdate() {
    const float dt = time().deltaTime;
    // The size is read again on each pass, so a driver added during a call still runs this frame.
    for (std::size_t i = 0; i < drivers_.size(); ++i) guardedCall(drivers_[i], "drive", [&] { drivers_[i]->drive(); });
    for (std::size_t i = 0; i < cameras_.size(); ++i)
        guardedCall(cameras_[i], "updatePlacement", [&] { cameras_[i]->updatePlacement(dt); });
    for (std::size_t i = 0; i < brains_.size(); ++i)
        guardedCall(brains_[i], "updateCamera", [&] { brains_[i]->updateCamera(dt, cameras_); });
}

} // namespace engine
