#pragma once
#include <glm/glm.hpp>

namespace game {

/// What can take damage at a point and be destroyed; the spider's controller is one.
class IDamageable {
public:
    virtual ~IDamageable() = default;
    virtual bool IsDestroyed() const = 0;
    virtual void SetIsDestroyed(bool destroyed) = 0;
    virtual void Damage(float damageAmount, glm::vec3 hitPoint) = 0;
    virtual void DestroyObject() = 0;
};

} // namespace game
