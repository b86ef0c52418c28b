#pragma once
#include "platform/animation.h"
#include "platform/content.h"
#include "platform/engine.h"

namespace game {

/// The volume in front of the boss: the spider that enters stops there for good, and from then
/// on every press of the pointer throws a projectile at the boss's hit spot.
class FightArea : public engine::Component {
public:
    /// The thrown projectile (it carries a collider).
    engine::AssetRef<engine::Template> particalprefeb;
    /// The boss's hit spot.
    engine::Ref<engine::Transform> hitPoint;
    bool canShoot = false;
    /// Given the trigger "Alert" when the spider arrives.
    engine::Ref<engine::Animator> animator;
    /// The tap hint.
    engine::Ref<engine::GameObject> tap;

    void ShootParticle();
    void OnComplete() { canShoot = false; }

    void visitFields(engine::Fields& f) override;
    void onCreate() override;
    void onUpdate() override;
    void onTriggerEnter(engine::Collider& other) override;
};

} // namespace game
