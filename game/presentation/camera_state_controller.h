#pragma once
#include "platform/camera_rig.h"
#include "platform/content.h"
#include "platform/engine.h"

namespace game {

/// Short shakes of the runner and free-play cameras, and freezing the camera on a fatal cut.
/// Views themselves are switched by triggers on the camera-state animator.
class CameraStateController : public engine::Component {
public:
    engine::Ref<engine::VirtualCamera> vCamGamePlay;
    engine::Ref<engine::VirtualCamera> vCamFreePlay;
    engine::Ref<engine::CameraBrain> cameraBrain;
    engine::AssetRef<engine::NoiseProfile> myNoiseProfile;

    /// Shakes the runner camera for 0.5 s.
    void ShakeCamera();
    void ShakeFreePlayCamera();
    /// Stops the real camera following any virtual camera: it stays where it is.
    void DisableBrain();

    void visitFields(engine::Fields& f) override;

private:
    // Overlapping shakes are independent: the first to end clears the profile for both.
    engine::Routine Shake(engine::Ref<engine::VirtualCamera> camera);
};

} // namespace game
