#pragma once
#include "game/variants/gun.h"
#include "game/variants/weapon.h"
#include "game/variants/weapon_data.h"

#include <map>
#include <memory>
#include <vector>

namespace game {

/// The spider's gun in a shooting level. Each scene load that holds one arms the next gun of
/// "WeaponCount" (up to the last) and counts itself in "WeaponStoreCount". It fires one pooled
/// bullet per fireRate seconds of scaled time toward the latest requested point, from one firing
/// routine however often the gun changes; a shot with every bullet of the pool in flight is
/// skipped. Bullets meet only the target layer.
class FiringSystem : public Weapon {
public:
    /// Test switch: gun TestCount is used and "WeaponCount" is neither read nor advanced.
    bool isTesting = false;
    int TestCount = 0;
    /// The guns, index = gun index (data assets, shared with the store and the gallery).
    std::vector<engine::AssetRef<WeaponData>> weaponData;
    /// The gun models on the spider, same indices.
    std::vector<engine::Ref<Gun>> guns;
    engine::Ref<Gun> currentGun;
    int CurrentGunIndex = -1;
    int weaponDamage = 0;
    float currentAmo = 0.0f;
    engine::Ref<engine::ParticleSystem> firingParticle;
    /// False while a shot is requested.
    bool canShot = true;
    glm::vec3 aimPoint{0.0f};
    bool isReloading = false;
    /// One bullet pool per gun, made on first use and kept for the scene's life.
    std::map<int, std::unique_ptr<ObjectPooler<Bullet>>> poolersDictionary;
    /// The layer of the bullets and the only layer they meet.
    int bulletLayer = 8;
    int targetLayer = 9;

    float CurrentAmmo() const { return currentAmo; }
    /// The gun for the next shooting level ("WeaponCount"; a negative value reads as 0).
    static int WeaponCount();
    /// Firing systems created so far ("WeaponStoreCount"); the store limits its guns by it.
    static int WeaponStoreCount();

    void Shot(glm::vec3 aimPoint) override;
    /// Switches to gun Index (the last gun past the end); the gun already carried does nothing. The
    /// gun gallery's picks arrive here (its onGunChange).
    void UpdateGun(int Index);
    void Reload() override;
    void AddAmmo(float amount) override { currentAmo += amount; }
    engine::Transform* GetFirePoint() const { return muzzlePoint.get(); }
    void LoadGun(int index);
    void CreaterPoler(int index);
    void SwitchPooler(int index);
    void InitializeWeapon(int index);
    void OnGameFail();

    void visitFields(engine::Fields& f) override;
    void onCreate() override;

private:
    static constexpr float kReloadSeconds = 0.5f;
    engine::Routine FiringRoutine();
    void FireOne();
    void MeetOnlyTargets() const;
    float shotInterval_ = 0.25f;
};

} // namespace game
