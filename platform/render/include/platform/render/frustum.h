#pragma once
#include <glm/glm.hpp>

#include <array>

namespace engine {

/// The six planes bounding what a camera sees, for cheap visibility tests.
class Frustum {
public:
    /// The frustum of a view-projection matrix (clip space -w..w on every axis).
    explicit Frustum(const glm::mat4& viewProjection);
    /// False only when the sphere lies wholly outside; a few dozen multiplications.
    bool intersectsSphere(glm::vec3 centre, float radius) const;

private:
    std::array<glm::vec4, 6> planes_; // xyz inward normal, w offset; normalised
};

} // namespace engine
