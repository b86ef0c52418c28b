#pragma once
#include "platform/physics/collider.h"

namespace engine {

/// A box collider: `center` in the object's local space, `size` along the local axes.
class BoxCollider : public Collider {
public:
    glm::vec3 center() const { return center_; }
    void setCenter(glm::vec3 center);
    glm::vec3 size() const { return size_; }
    /// Sets the full size along each local axis; negative values are taken as their magnitude.
    void setSize(glm::vec3 size);

    void visitFields(Fields& f) override;

protected:
    void describe(ColliderShape& shape, glm::vec3 scale) const override;
    glm::vec3 localCenter() const override { return center_; }

private:
    glm::vec3 center_{0.0f};
    glm::vec3 size_{1.0f};
};

} // namespace engine
