/*
 * Stores a box's local centre and size, reports edits through shapeChanged, and turns the size
 * into scaled half extents when the shape is read.
 */
#include "platform/physics/box_collider.h"

#include "platform/content/type_registry.h"

namespace engine {

SPIDER_COMPONENT(BoxCollider);

void BoxCollider::setCenter(glm::vec3 center) {
    center_ = center;
    shapeChanged();
}

void BoxCollider::setSize(glm::vec3 size) {
    size_ = glm::abs(size);
    shapeChanged();
}

void BoxCollider::visitFields(Fields& f) {
    Collider::visitFields(f);
    f("center", center_)("size", size_);
}

void BoxCollider::describe(ColliderShape& shape, glm::vec3 scale) const {
    shape.kind = ShapeKind::Box;
    // visitFields exposes size_ without setSize's abs, so it is repeated here: size -2 at scale 3
    // gives 3.
    shape.halfExtents = glm::abs(size_) * scale * 0.5f;
}

} // namespace engine
