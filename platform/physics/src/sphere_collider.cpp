/*
 * Stores a sphere's centre and radius, reports each change made through the setters, and works out
 * the scaled radius when asked to describe the shape.
 */
#include "platform/physics/sphere_collider.h"

#include "platform/content/type_registry.h"

#include <cmath>

namespace engine {

SPIDER_COMPONENT(SphereCollider);

void SphereCollider::setCenter(glm::vec3 center) {
    center_ = center;
    shapeChanged();
}

void SphereCollider::setRadius(float radius) {
    radius_ = std::abs(radius);
    shapeChanged();
}

void SphereCollider::visitFields(Fields& f) {
    Collider::visitFields(f);
    f("center", center_)("radius", radius_);
}

void SphereCollider::describe(ColliderShape& shape, glm::vec3 scale) const {
    shape.kind = ShapeKind::Sphere;
    // A sphere stays round, so the largest axis decides: radius 0.5 at scale (1, 3, 2) gives 1.5.
    shape.radius = std::abs(radius_) * glm::max(scale.x, glm::max(scale.y, scale.z));
}

} // namespace engine
