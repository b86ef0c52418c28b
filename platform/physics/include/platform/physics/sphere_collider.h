#pragma once
#include "platform/physics/collider.h"

namespace engine {

/// A sphere collider: `center` in the object's local space and `radius`, scaled by the largest
/// axis of the object's lossy scale (a sphere stays a sphere).
class SphereCollider : public Collider {
public:
    glm::vec3 center() const { return center_; }
    void setCenter(glm::vec3 center);
    float radius() const { return radius_; }
    void setRadius(float radius);

    void visitFields(Fields& f) override;

protected:
    void describe(ColliderShape& shape, glm::vec3 scale) const override;
    glm::vec3 localCenter() const override { return center_; }

private:
    glm::vec3 center_{0.0f};
    float radius_ = 0.5f;
};

} // namespace engine
