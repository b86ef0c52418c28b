#pragma once
#include "game/variants/shootable_target.h"
#include "platform/animation.h"

namespace game {

/// The boss of a shooting level: every projectile that reaches its volume takes 20 health and
/// pays 5 coins; at zero it sinks away and the level is complete.
class FightAi : public ShootableTarget {
public:
    engine::Ref<engine::Animator> animator;

    void Damage(float damageAmount, glm::vec3 hitPoint) override;
    void DestroyObject() override;

    void visitFields(engine::Fields& f) override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    static constexpr float kProjectileDamage = 20.0f;
    static constexpr int kCoinsPerHit = 5;
};

} // namespace game
