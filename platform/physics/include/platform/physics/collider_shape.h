#pragma once
#include "platform/physics/bounds.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

/// The kinds of collider shape.
enum class ShapeKind { Box, Sphere, Capsule };

/// A collider's shape placed in world space, scale already applied: what the physics tests and
/// what other kinds (navigation) read as solid geometry. A plain value.
struct ColliderShape {
    ShapeKind kind = ShapeKind::Sphere;
    float radius = 0.5f;            ///< sphere and capsule
    glm::vec3 position{0.0f};       ///< world centre of the shape
    float halfHeight = 0.0f;        ///< capsule: half the length of the straight part between the caps
    glm::quat rotation{1, 0, 0, 0}; ///< world rotation of the shape
    glm::vec3 halfExtents{0.5f};    ///< box: half the size along each local axis
    int axis = 1;                   ///< capsule: 0 X, 1 Y, 2 Z, the local axis it lies along

    /// The world box around the shape.
    Bounds bounds() const;
};

} // namespace engine
