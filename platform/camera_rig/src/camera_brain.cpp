/*
 * Picks a camera, decides whether this frame cuts, starts a blend or continues one, then writes
 * the resulting pose plus shake to the brain's own transform. Between frames it keeps the pose
 * without shake and the blend's start and elapsed time. The poses are read from the cameras'
 * transforms, so the cameras must be placed before updateCamera runs.
 */
#include "platform/camera_rig/camera_brain.h"

#include "platform/camera_rig/camera_noise.h"
#include "platform/camera_rig/camera_rig.h"
#include "platform/content/type_registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

#include <algorithm>

namespace engine {

SPIDER_COMPONENT(CameraBrain);

VirtualCamera* CameraBrain::choose(const std::vector<VirtualCamera*>& cameras) {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* c : cameras) {
        if (c->standby()) continue;
        if (!best || c->priority > best->priority ||
            (c->priority == best->priority && c->enabledStamp() > best->enabledStamp()))
            best = c;
    }
    return best;
}

void CameraBrain::startBlend(const CameraPose& from, VirtualCamera* fromCamera) {
    fromPose_ = from;
    blendFrom_ = fromCamera;
    blendElapsed_ = 0.0f;
    blending_ = defaultBlendTime > 0.0f;
}

void CameraBrain::updateCamera(float deltaTime, const std::vector<VirtualCamera*>& cameras) {
    VirtualCamera* target = choose(cameras);
    // Returning here leaves resumed_ set, so a pending resume waits until there is a camera to
    // blend to.
    if (!target) return;
    if (!hasShown_) {
        blending_ = false;
    } else if (resumed_) {
        startBlend({transform().position(), transform().rotation(), fieldOfView_}, nullptr);
    } else if (target != active_.get()) {
        // Mid-blend the outgoing view is the mixture on screen, so it is frozen where it stands.
        VirtualCamera* outgoing = blending_ ? nullptr : active_.get();
        // shown_ also serves when the outgoing camera no longer exists; it holds no shake, so no
        // old offset enters the blend.
        startBlend(outgoing ? outgoing->pose() : shown_, outgoing);
    } else if (blending_) {
        blendElapsed_ += deltaTime;
    }
    resumed_ = false;
    hasShown_ = true;
    active_ = target;

    CameraPose pose = target->pose();
    if (blending_) {
        // Refreshing fromPose_ each frame leaves the last known pose to blend from if the outgoing
        // camera disappears.
        if (VirtualCamera* outgoing = blendFrom_.get()) fromPose_ = outgoing->pose();
        const float t = defaultBlendTime > 0.0f ? std::min(1.0f, blendElapsed_ / defaultBlendTime) : 1.0f;
        // Smoothstep weight: 0.5 s into a 2 s blend, t is 0.25 and the weight 0.0625 * 2.5, about
        // 0.16.
        pose = CameraPose::mix(fromPose_, pose, t * t * (3.0f - 2.0f * t));
        if (t >= 1.0f) blending_ = false;
    }
    shown_ = pose;
    fieldOfView_ = pose.fieldOfView;

    glm::vec3 position = pose.position;
    glm::quat rotation = pose.rotation;
    if (const CameraNoise* noise = target->getComponent<CameraNoise>(); noise && noise->isActiveAndEnabled()) {
        position += rotation * noise->positionOffset();
        rotation = rotation * glm::quat(glm::radians(noise->rotationOffset()));
    }
    transform().setPosition(position);
    transform().setRotation(rotation);
}

void CameraBrain::onEnable() {
    resumed_ = hasShown_;
    current().service<CameraRig>().add(this);
}

void CameraBrain::onDisable() {
    if (CameraRig* rig = current().findService<CameraRig>()) rig->remove(this);
}

} // namespace engine
