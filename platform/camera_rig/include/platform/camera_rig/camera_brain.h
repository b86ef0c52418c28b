#pragma once
#include "platform/camera_rig/camera_pose.h"
#include "platform/camera_rig/virtual_camera.h"
#include "platform/engine/component.h"

#include <vector>

namespace engine {

/// Lives on the real camera: each late step it moves its own object to the pose of the active
/// virtual camera (the highest priority not on standby; the latest enabled among equals) plus
/// that camera's CameraNoise shake. When the active camera changes it blends from the pose shown
/// to the new camera over defaultBlendTime seconds of scaled time, eased in and out (the first
/// camera it ever sees is cut to). While disabled it leaves its object exactly where it is; when
/// enabled again it blends from there. With no camera to show it stays put.
class CameraBrain : public Component {
public:
    float defaultBlendTime = 2.0f; ///< seconds; 0 cuts

    void visitFields(Fields& f) override { f("defaultBlendTime", defaultBlendTime); }

    /// The virtual camera shown (or being blended to); nullptr before the first one.
    VirtualCamera* activeCamera() const { return active_.get(); }
    bool isBlending() const { return blending_; }
    /// The real camera's vertical field of view in degrees, blended like the pose.
    float fieldOfView() const { return fieldOfView_; }

    /// Chooses the active camera among cameras and moves the object. Called by CameraRig.
    void updateCamera(float deltaTime, const std::vector<VirtualCamera*>& cameras);

    void onEnable() override;
    void onDisable() override;

private:
    static VirtualCamera* choose(const std::vector<VirtualCamera*>& cameras);
    void startBlend(const CameraPose& from, VirtualCamera* fromCamera);

    Ref<VirtualCamera> active_;
    Ref<VirtualCamera> blendFrom_; ///< the outgoing camera while it still exists and moves
    CameraPose fromPose_;          ///< the outgoing pose when blendFrom_ is empty
    CameraPose shown_;             ///< the pose shown last, without shake
    float fieldOfView_ = 60.0f;
    float blendElapsed_ = 0.0f;
    bool blending_ = false;
    bool hasShown_ = false;
    bool resumed_ = false;
};

} // namespace engine
