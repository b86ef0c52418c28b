#pragma once
#include "game/core/object_pooler.h"
#include "game/variants/bullet.h"
#include "platform/content.h"
#include "platform/engine.h"

namespace game {

/// Base of the weapons: a muzzle, a pace, a bullet template, a magazine and the pool its
/// bullets come from.
class Weapon : public engine::Component {
public:
    engine::Ref<engine::Transform> muzzlePoint;
    /// Seconds between two shots.
    float fireRate = 0.25f;
    engine::AssetRef<engine::Template> bullet;
    int magSize = 10;
    /// The pool the next bullet comes from; owned by the weapon.
    ObjectPooler<Bullet>* pooler = nullptr;

    virtual void Reload() = 0;
    virtual void AddAmmo(float amount) = 0;
    /// Requests one shot at aimPoint (world space).
    virtual void Shot(glm::vec3 aimPoint) = 0;

    void visitFields(engine::Fields& f) override;
};

} // namespace game
