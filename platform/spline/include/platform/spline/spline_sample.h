#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

/// The curve at one percent of its length, in world space. forward, up and right are unit
/// vectors at right angles to each other (right = forward x up), matching the engine's axes.
struct SplineSample {
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, -1.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    float size = 1.0f;
    double percent = 0.0;

    /// The rotation that turns an object's -Z onto forward, +Y onto up and +X onto right.
    glm::quat rotation() const { return glm::quat_cast(glm::mat3(right, up, -forward)); }
};

} // namespace engine
