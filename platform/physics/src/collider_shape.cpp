#include "platform/physics/collider_shape.h"

#include <glm/gtc/quaternion.hpp>

namespace engine {

Bounds ColliderShape::bounds() const {
    const glm::mat3 basis = glm::mat3_cast(rotation);
    glm::vec3 extent;
    switch (kind) {
    case ShapeKind::Box: {
        // Each world axis sees the box's half extents through the absolute rotation.
        const glm::mat3 a{glm::abs(basis[0]), glm::abs(basis[1]), glm::abs(basis[2])};
        extent = a * halfExtents;
        break;
    }
    case ShapeKind::Sphere: extent = glm::vec3(radius); break;
    case ShapeKind::Capsule: extent = glm::abs(basis[axis]) * halfHeight + glm::vec3(radius); break;
    }
    return {position - extent, position + extent};
}

} // namespace engine
