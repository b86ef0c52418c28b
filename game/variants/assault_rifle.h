#pragma once
#include "game/variants/weapon.h"

#include <memory>

namespace game {

/// A hand-aimed weapon: while the secondary pointer button is held it fires at the point under
/// the pointer, one magazine of bullets at its own pace; R reloads at once. Bullets carry their
/// template's damage.
class AssaultRifle : public Weapon {
public:
    float currentAmo = 0.0f;

    void Reload() override;
    /// Not supported by this weapon: throws.
    void AddAmmo(float amount) override;
    /// Queues one shot at aimPoint while ammunition lasts; ignored when the magazine is empty.
    void Shot(glm::vec3 aimPoint) override;

    void onStart() override;
    void onUpdate() override;

private:
    engine::Routine FiringRoutine();
    std::unique_ptr<ObjectPooler<Bullet>> pool_;
    float shotInterval_ = 0.0f;
    bool shotRequested_ = false;
    glm::vec3 aimPoint_{0.0f};
};

} // namespace game
