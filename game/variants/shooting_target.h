#pragma once
#include "game/variants/shootable_target.h"

namespace game {

/// A shooting target on the track: bullets lower its health and each pop pays one coin; at zero
/// it is destroyed. Running into it fails the run, unless it is marked isHuman.
class ShootingTarget : public ShootableTarget {
public:
    bool isHuman = false;

    void Damage(float damageAmount, glm::vec3 hitPoint) override;
    void DestroyObject() override;

    void visitFields(engine::Fields& f) override;
    void onTriggerEnter(engine::Collider& other) override;
};

} // namespace game
