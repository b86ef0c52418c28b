#pragma once
#include "platform/physics/collider.h"

namespace engine {

/// The local axis a capsule lies along.
enum class CapsuleAxis { X = 0, Y = 1, Z = 2 };
inline const EnumInfo& enumInfo(CapsuleAxis) {
    static const EnumInfo info{{{"X", 0}, {"Y", 1}, {"Z", 2}}};
    return info;
}

/// A capsule collider: `center`, `radius`, `height` (end to end, caps included, never less than
/// the diameter) along `axis`. The height scales with that axis, the radius with the larger of
/// the other two.
class CapsuleCollider : public Collider {
public:
    glm::vec3 center() const { return center_; }
    void setCenter(glm::vec3 center);
    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    CapsuleAxis axis() const { return axis_; }
    void setAxis(CapsuleAxis axis);

    void visitFields(Fields& f) override;

protected:
    void describe(ColliderShape& shape, glm::vec3 scale) const override;
    glm::vec3 localCenter() const override { return center_; }

private:
    glm::vec3 center_{0.0f};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    CapsuleAxis axis_ = CapsuleAxis::Y;
};

} // namespace engine
