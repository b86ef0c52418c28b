#pragma once
#include "platform/camera_rig/camera_pose.h"
#include "platform/content/fields.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

#include <cstdint>

namespace engine {

/// A view the camera brain can take: its own object's world position and rotation plus a field
/// of view. With a follow target it moves to the target plus followOffset (in the target's
/// rotated frame, or in world axes with followOffsetInWorldSpace), easing in with positionDamping
/// seconds (0: rigid); with a look-at target it turns to face that target plus lookAtOffset (in
/// the look target's rotated frame). Its object is moved in the late step, by the CameraRig.
class VirtualCamera : public Component {
public:
    int priority = 10; ///< the brain takes the highest among cameras not on standby
    Ref<Transform> follow;
    glm::vec3 followOffset{0.0f};
    bool followOffsetInWorldSpace = false;
    Ref<Transform> lookAt;
    glm::vec3 lookAtOffset{0.0f};
    float positionDamping = 0.0f; ///< seconds to close about two thirds of the gap to the goal
    float fieldOfView = 60.0f;

    void visitFields(Fields& f) override {
        f("priority", priority)("follow", follow)("followOffset", followOffset);
        f("followOffsetInWorldSpace", followOffsetInWorldSpace)("lookAt", lookAt)("lookAtOffset", lookAtOffset);
        f("positionDamping", positionDamping)("fieldOfView", fieldOfView);
    }

    /// This frame's pose: the object's world placement and fieldOfView.
    CameraPose pose() const;
    /// A camera on standby is never chosen by a brain; a CameraStateDriver puts the cameras of
    /// the states that are not current on standby.
    void setStandby(bool standby) { standby_ = standby; }
    bool standby() const { return standby_; }
    /// Grows each time the camera is enabled; among equal priorities the latest enabled wins.
    std::uint64_t enabledStamp() const { return enabledStamp_; }

    /// Moves to the follow goal and turns to the look-at target; the first move after enabling
    /// is not damped. Called by CameraRig.
    void updatePlacement(float deltaTime);

    void onEnable() override;
    void onDisable() override;

private:
    bool standby_ = false;
    bool placed_ = false;
    std::uint64_t enabledStamp_ = 0;
};

} // namespace engine
