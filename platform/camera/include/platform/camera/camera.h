#pragma once
#include "platform/content/fields.h"
#include "platform/engine/component.h"

#include <glm/glm.hpp>

namespace engine {

/// A half line in world space.
struct Ray {
    glm::vec3 origin;
    glm::vec3 direction; ///< unit length
    glm::vec3 getPoint(float distance) const { return origin + direction * distance; }
};

/// The eye the world is drawn from: a perspective view along its object's forward axis (-Z),
/// covering the whole screen. The camera rig moves its object; the renderer reads it.
class Camera : public Component {
public:
    float fieldOfView = 60.0f; ///< vertical, in degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f}; ///< clears the screen where no sky is drawn

    void visitFields(Fields& f) override {
        f("fieldOfView", fieldOfView)("nearClipPlane", nearClipPlane)("farClipPlane", farClipPlane)("backgroundColor",
                                                                                                    backgroundColor);
    }
    void onEnable() override;
    void onDisable() override;

    /// The enabled camera on an object tagged "MainCamera", else the first enabled camera, else
    /// null. O(number of cameras).
    static Camera* main();

    /// World to view space: the inverse of the object's position and rotation (scale ignored).
    glm::mat4 viewMatrix() const;
    /// View to clip space for a screen of that width / height, with the clip values made usable
    /// (field of view kept within 1..179 degrees, near above 0, far beyond near).
    glm::mat4 projectionMatrix(float aspect) const;
    /// Width / height of the engine's screen.
    float aspect() const;
    /// The ray from the near plane through a screen pixel (origin top left, the input's pixels).
    Ray screenPointToRay(glm::vec2 pixel) const;
    /// Screen pixel (origin top left) of a world point, and in z its distance in front of the
    /// camera (negative behind it).
    glm::vec3 worldToScreenPoint(glm::vec3 world) const;

    /// The clip values actually used, after the corrections projectionMatrix makes.
    float usedFieldOfView() const;
    float usedNear() const;
    float usedFar() const;
};

} // namespace engine
