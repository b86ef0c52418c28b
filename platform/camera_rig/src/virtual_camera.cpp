/*
 * Places the camera's own object from its targets, and pose() reads that object back, so a camera
 * without targets simply shows where it stands.
 */
#include "platform/camera_rig/virtual_camera.h"

#include "platform/camera_rig/camera_rig.h"
#include "platform/content/type_registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/transform.h"

#include <cmath>

namespace engine {

SPIDER_COMPONENT(VirtualCamera);

CameraPose VirtualCamera::pose() const { return {transform().position(), transform().rotation(), fieldOfView}; }

void VirtualCamera::updatePlacement(float deltaTime) {
    if (Transform* target = follow.get()) {
        const glm::vec3 goal =
            target->position() + (followOffsetInWorldSpace ? followOffset : target->rotation() * followOffset);
        glm::vec3 at = goal;
        if (placed_ && positionDamping > 0.0f) {
            at = transform().position();
            // Exponential easing does not depend on frame rate for a still goal: with 0.5 s
            // damping, a 0.1 s step closes about 18% of the gap.
            at += (goal - at) * (1.0f - std::exp(-deltaTime / positionDamping));
        }
        transform().setPosition(at);
    }
    placed_ = true;
    // Turning comes after moving, because the facing direction depends on the new position.
    if (Transform* target = lookAt.get()) transform().lookAt(target->position() + target->rotation() * lookAtOffset);
}

void VirtualCamera::onEnable() {
    // Clearing this makes the next placement jump to the goal instead of easing from an old
    // position.
    placed_ = false;
    CameraRig& rig = current().service<CameraRig>();
    enabledStamp_ = rig.nextStamp();
    rig.add(this);
}

void VirtualCamera::onDisable() {
    if (CameraRig* rig = current().findService<CameraRig>()) rig->remove(this);
}

} // namespace engine
