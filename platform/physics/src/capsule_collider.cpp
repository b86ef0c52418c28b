/*
 * Keeps a capsule's local dimensions and derives its scaled radius and straight half-length each
 * time the shape is read. Setters report changes through shapeChanged, which does nothing while
 * the collider is unregistered.
 */
#include "platform/physics/capsule_collider.h"

#include "platform/content/type_registry.h"

#include <cmath>

namespace engine {

SPIDER_COMPONENT(CapsuleCollider);

void CapsuleCollider::setCenter(glm::vec3 center) {
    center_ = center;
    shapeChanged();
}

void CapsuleCollider::setRadius(float radius) {
    radius_ = std::abs(radius);
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    height_ = std::abs(height);
    shapeChanged();
}

void CapsuleCollider::setAxis(CapsuleAxis axis) {
    axis_ = axis;
    shapeChanged();
}

void CapsuleCollider::visitFields(Fields& f) {
    Collider::visitFields(f);
    f("center", center_)("radius", radius_)("height", height_)("axis", axis_);
}

void CapsuleCollider::describe(ColliderShape& shape, glm::vec3 scale) const {
    const int a = static_cast<int>(axis_);
    // The modulo picks the two axes across the capsule: for Z (2) they are 0 and 1.
    const float across = glm::max(scale[(a + 1) % 3], scale[(a + 2) % 3]);
    shape.kind = ShapeKind::Capsule;
    shape.axis = a;
    // Needed before halfHeight, which subtracts this scaled radius: the defaults at scale 1 give 2
    // * 0.5 - 0.5 = 0.5.
    shape.radius = std::abs(radius_) * across;
    // A capsule shorter than its diameter is a sphere.
    shape.halfHeight = glm::max(0.0f, std::abs(height_) * scale[a] * 0.5f - shape.radius);
}

} // namespace engine
