/*
 * Keeps the list of enabled cameras and does the maths between world, view and screen. Cameras
 * join the list in onEnable and leave it in onDisable, and main() picks from it. The projection
 * and both screen conversions read the corrected clip and angle values from the used...() methods,
 * so picking agrees with what is drawn.
 */
#include "platform/camera/camera.h"

#include "platform/content/type_registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/service.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <vector>

namespace engine {

SPIDER_COMPONENT(Camera);

namespace {

// The enabled cameras of an engine, so finding the main one never walks the scene.
class CameraList : public Service {
public:
    std::vector<Camera*> cameras;
};

// Kept to at least 1 by 1, as the callers divide by it.
glm::ivec2 screenSize() {
    glm::ivec2 size = current().input().screenSize();
    return {std::max(size.x, 1), std::max(size.y, 1)};
}

} // namespace

void Camera::onEnable() { current().service<CameraList>().cameras.push_back(this); }

void Camera::onDisable() {
    // Looks the list up without creating it; removal keeps the others in enabling order, which
    // main() falls back on.
    if (auto* list = current().findService<CameraList>())
        list->cameras.erase(std::remove(list->cameras.begin(), list->cameras.end(), this), list->cameras.end());
}

Camera* Camera::main() {
    Engine* engine = Engine::currentOrNull();
    CameraList* list = engine ? engine->findService<CameraList>() : nullptr;
    if (!list || list->cameras.empty()) return nullptr;
    for (Camera* c : list->cameras)
        if (c->gameObject().compareTag("MainCamera")) return c;
    return list->cameras.front();
}

float Camera::usedFieldOfView() const { return std::clamp(fieldOfView, 1.0f, 179.0f); }
float Camera::usedNear() const { return nearClipPlane > 1e-4f ? nearClipPlane : 1e-4f; }
float Camera::usedFar() const { return farClipPlane > usedNear() * 1.001f ? farClipPlane : usedNear() * 1000.0f; }

glm::mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    glm::mat4 world = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix(float aspectRatio) const {
    return glm::perspective(glm::radians(usedFieldOfView()), aspectRatio, usedNear(), usedFar());
}

float Camera::aspect() const {
    glm::vec2 size = screenSize();
    return size.x / size.y;
}

Ray Camera::screenPointToRay(glm::vec2 pixel) const {
    glm::vec2 size = screenSize();
    float halfHeight = std::tan(glm::radians(usedFieldOfView()) * 0.5f);
    // The view-space point at depth 1 under the pixel. On an 800 by 600 screen with a 90 degree
    // field, pixel (800, 0) gives about (1.33, 1, -1) and the centre (0, 0, -1).
    glm::vec3 view{(2.0f * pixel.x / size.x - 1.0f) * halfHeight * aspect(),
                   (1.0f - 2.0f * pixel.y / size.y) * halfHeight, -1.0f};
    glm::vec3 direction = glm::normalize(transform().rotation() * view);
    // Uses the unnormalized view vector: its z is -1, so scaling by the near distance lands
    // exactly on the near plane.
    glm::vec3 origin = transform().position() + transform().rotation() * (view * usedNear());
    return {origin, direction};
}

glm::vec3 Camera::worldToScreenPoint(glm::vec3 world) const {
    glm::vec2 size = screenSize();
    glm::vec3 view = glm::inverse(transform().rotation()) * (world - transform().position());
    float depth = -view.z;
    float halfHeight = std::tan(glm::radians(usedFieldOfView()) * 0.5f);
    // Points behind the camera mirror through it, as a projection does; depth tells them apart.
    float d = std::abs(depth) > 1e-6f ? depth : 1e-6f;
    // Undoes the mapping in screenPointToRay; d is kept off zero for this division, while the
    // returned z stays the true depth.
    glm::vec2 ndc{view.x / (d * halfHeight * aspect()), view.y / (d * halfHeight)};
    return {(ndc.x + 1.0f) * 0.5f * size.x, (1.0f - ndc.y) * 0.5f * size.y, depth};
}

} // namespace engine
