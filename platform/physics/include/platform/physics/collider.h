#pragma once
#include "platform/content/fields.h"
#include "platform/engine/component.h"
#include "platform/physics/bounds.h"
#include "platform/physics/collider_shape.h"

#include <cstdint>

namespace engine {

class PhysicsWorld;
class Rigidbody;

/// Base of the box, sphere and capsule colliders: a solid shape or a trigger volume that follows
/// its object's world transform and lossy scale. Enabled and active, it takes part in the physics
/// world; disabled, it reports nothing. Its body is the nearest Rigidbody on its own object or a
/// parent; without one it is static.
class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    /// Makes the collider a trigger (overlaps reported, no contact response) or solid again.
    void setIsTrigger(bool trigger);

    /// The nearest enabled Rigidbody on this object or a parent, or nullptr. Walks the parent chain.
    Rigidbody* attachedRigidbody() const;
    /// The shape in world space as it is now (transform read on each call).
    ColliderShape worldShape() const;
    /// The world box around the shape as it is now.
    Bounds worldBounds() const { return worldShape().bounds(); }

    void visitFields(Fields& f) override;
    void onEnable() override;
    void onDisable() override;

protected:
    /// Fills kind and size from the collider's own fields; position is the world centre, scale
    /// the transform's lossy scale.
    virtual void describe(ColliderShape& shape, glm::vec3 scale) const = 0;
    /// The centre in the object's local space.
    virtual glm::vec3 localCenter() const = 0;
    /// Subclasses call this when a size field changes at run time so the world sees the new shape.
    void shapeChanged();

private:
    friend class PhysicsWorld;
    bool isTrigger_ = false;
    PhysicsWorld* world_ = nullptr; ///< set while registered
    std::uint32_t record_ = 0;      ///< its slot in the world while registered
};

} // namespace engine
