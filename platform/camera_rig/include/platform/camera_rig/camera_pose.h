#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

/// Where a camera stands, where it looks and how wide it sees (vertical field of view, degrees).
struct CameraPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;

    /// The pose weight of the way from a to b (0: a, 1: b); rotation by slerp.
    static CameraPose mix(const CameraPose& a, const CameraPose& b, float weight) {
        return {glm::mix(a.position, b.position, weight), glm::slerp(a.rotation, b.rotation, weight),
                a.fieldOfView + (b.fieldOfView - a.fieldOfView) * weight};
    }
};

} // namespace engine
