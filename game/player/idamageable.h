#pragma once
#include <glm/glm.hpp>

namespace game {

/// What bullets hurt: the spider's controller and the shooting levels' enemies.
class IDamageable {
public:
    virtual ~IDamageable() = default;
    virtual bool IsDestroyed() const = 0;
    virtual void SetIsDestroyed(bool destroyed) = 0;
    virtual void Damage(float damageAmount, glm::vec3 hitPoint) = 0;
    virtual void DestroyObject() = 0;
};

} // namespace game
