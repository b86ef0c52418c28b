#include "platform/camera/camera_sight.h"

#include "platform/camera/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kSlackDegrees = 10.0f; // a part may reach past its sphere, a frame may turn the view
}

CameraSight& cameraSight() { return current().service<CameraSight>(); }

void CameraSight::beforeUpdate() {
    const Camera* camera = Camera::main();
    known_ = camera != nullptr;
    if (!known_) return;
    const Transform& t = camera->transform();
    eye_ = t.position();
    forward_ = t.forward();
    const float halfHeight = glm::radians(std::clamp(camera->fieldOfView, 1.0f, 179.0f)) * 0.5f;
    const float halfWidth = std::atan(std::tan(halfHeight) * std::max(camera->aspect(), 1e-3f));
    const float half = std::max(halfHeight, halfWidth) + glm::radians(kSlackDegrees);
    cosHalf_ = half >= glm::pi<float>() ? -1.0f : std::cos(half);
}

bool CameraSight::sees(glm::vec3 p, float radius, float farthest) const {
    if (!known_) return true;
    const glm::vec3 d = p - eye_;
    const float distance = glm::length(d);
    if (distance <= radius) return true;
    if (distance - radius > farthest) return false;
    // Inside the cone widened by the sphere's radius.
    return glm::dot(d, forward_) >= distance * cosHalf_ - radius;
}

} // namespace engine
