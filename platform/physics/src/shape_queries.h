// Private to platform/physics: its own sources (and its tests) include this; nothing else can.
#pragma once
// Exact tests on collider shapes, done with Bullet's convex routines on shapes built on the
// stack: the resting tree only narrows the candidates, these decide.
#include "platform/physics/collider_shape.h"

#include <memory>

class btCollisionShape;
class btTransform;

namespace engine {

/// True when the two shapes touch or overlap. No allocation.
bool shapesOverlap(const ColliderShape& a, const ColliderShape& b);

/// True when the shape contains the point (its surface included). No allocation.
bool shapeContains(const ColliderShape& shape, glm::vec3 point);

/// Where a ray from origin along the unit direction first meets the shape's surface within
/// maxDistance: distance and the outward surface normal there. No allocation.
bool raycastShape(const ColliderShape& shape, glm::vec3 origin, glm::vec3 direction, float maxDistance, float& distance,
                  glm::vec3& normal);

/// A Bullet shape of the same kind and size, for the dynamics world (owned by the caller).
std::unique_ptr<btCollisionShape> makeBulletShape(const ColliderShape& shape);

/// The shape's world placement as a Bullet transform.
btTransform bulletPose(const ColliderShape& shape);

} // namespace engine
