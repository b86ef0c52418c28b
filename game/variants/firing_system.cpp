/*
 * Arms one gun at a time and fires its pooled bullets at a steady pace. onCreate checks the
 * designer's lists, and the later methods index and dereference them without checking again.
 * UpdateGun changes the gun in a fixed order: model, pool, then InitializeWeapon, which needs
 * both. Shot only records an aim point and clears canShot; FiringRoutine waits for that flag, lets
 * FireOne send the bullet, and raises the flag again after the interval.
 */
#include "game/variants/firing_system.h"

#include "game/core/function_timer.h"
#include "game/core/game_managers.h"
#include "game/economy/spider_store_handler.h"
#include "game/variants/designer_error.h"
#include "platform/content.h"
#include "platform/physics.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <algorithm>

namespace game {

SPIDER_COMPONENT(FiringSystem);

namespace {
constexpr const char* kFiringRoutine = "Firing";
} // namespace

void FiringSystem::visitFields(engine::Fields& f) {
    Weapon::visitFields(f);
    f("isTesting", isTesting)("TestCount", TestCount)("weaponData", weaponData)("guns", guns);
    f("bulletLayer", bulletLayer)("targetLayer", targetLayer);
}

int FiringSystem::WeaponCount() { return std::max(0, engine::prefs().getInt("WeaponCount")); }
int FiringSystem::WeaponStoreCount() { return engine::prefs().getInt("WeaponStoreCount"); }

void FiringSystem::onCreate() {
    if (weaponData.empty()) return RefuseDesignerError(*this, "weaponData", "has no guns");
    if (guns.size() != weaponData.size())
        return RefuseDesignerError(*this, "guns",
                                   fmt::format("holds {} gun models for {} guns", guns.size(), weaponData.size()));
    for (std::size_t i = 0; i < weaponData.size(); ++i) {
        if (!weaponData[i] || !weaponData[i]->bullet)
            return RefuseDesignerError(*this, "weaponData", fmt::format("gun {} has no bullet", i));
        if (!guns[i] || !guns[i]->firePoint)
            return RefuseDesignerError(*this, "guns", fmt::format("gun model {} has no firePoint", i));
    }
    MeetOnlyTargets();
    if (isTesting) {
        UpdateGun(TestCount);
    } else {
        const int gun = WeaponCount();
        UpdateGun(gun);
        const int last = static_cast<int>(weaponData.size()) - 1;
        // Stops at the last gun: with three guns a stored 0, 1 or 2 becomes 1, 2 or 2.
        engine::prefs().setInt("WeaponCount", gun + 1 >= last ? last : gun + 1);
    }
    GameManagers::onLevelFail.add(this, [this] { OnGameFail(); });
    engine::prefs().setInt("WeaponStoreCount", WeaponStoreCount() + 1);
    SpiderStoreHandler::onGunChange.add(this, [this](int index) { UpdateGun(index); });
}

void FiringSystem::MeetOnlyTargets() const {
    engine::Physics& physics = engine::physics();
    physics.setLayerName(bulletLayer, "Bullet");
    physics.setLayerName(targetLayer, "Target");
    // The bullet layer is part of the loop too, so bullets pass through each other as long as the
    // two layers differ.
    for (int layer = 0; layer < engine::Physics::kLayerCount; ++layer)
        physics.setLayersCollide(bulletLayer, layer, layer == targetLayer);
}

void FiringSystem::UpdateGun(int Index) {
    const int last = static_cast<int>(weaponData.size()) - 1;
    // With three guns, index 7 becomes 2 and -4 becomes 0. CurrentGunIndex starts at -1, which no
    // clamped index equals, so the first call gets past the next check and arms a gun.
    Index = std::clamp(Index, 0, last);
    if (Index == CurrentGunIndex) return;
    CurrentGunIndex = Index;
    LoadGun(Index);
    // Pools stay in the map, so going back to an earlier gun reuses its bullets. SwitchPooler's
    // at() would throw for an index without a pool.
    if (!poolersDictionary.count(Index)) CreaterPoler(Index);
    InitializeWeapon(Index);
}

void FiringSystem::LoadGun(int index) {
    for (const engine::Ref<Gun>& gun : guns)
        if (Gun* model = gun.get()) model->gameObject().setActive(false);
    currentGun = guns[static_cast<std::size_t>(index)];
    currentGun->gameObject().setActive(true);
}

void FiringSystem::CreaterPoler(int index) {
    const WeaponData& gun = *weaponData[static_cast<std::size_t>(index)];
    auto pool = std::make_unique<ObjectPooler<Bullet>>();
    pool->Initialize(gun.dataSheet.megSize, *gun.bullet);
    for (const engine::Ref<Bullet>& shot : pool->instances)
        if (Bullet* b = shot.get()) b->gameObject().setLayer(bulletLayer);
    poolersDictionary[index] = std::move(pool);
}

void FiringSystem::SwitchPooler(int index) { pooler = poolersDictionary.at(index).get(); }

void FiringSystem::InitializeWeapon(int index) {
    SwitchPooler(index);
    const WeaponData::Data& sheet = weaponData[static_cast<std::size_t>(index)]->dataSheet;
    weaponDamage = sheet.damage;
    shotInterval_ = sheet.fireRate;
    muzzlePoint = currentGun->firePoint;
    currentAmo = static_cast<float>(magSize);
    firingParticle = currentGun->muzzleFlash;
    // One routine per firing system: a second one would double the pace.
    stopRoutine(kFiringRoutine);
    // canShot is left as it is, so a shot requested before the gun change is taken up by the new
    // routine.
    startRoutine(FiringRoutine(), kFiringRoutine);
}

void FiringSystem::Shot(glm::vec3 target) {
    if (isReloading) return;
    // The request that finds no ammo only starts the reload: its aim point is not kept, and the
    // caller has to ask again.
    if (currentAmo <= 0.0f) return Reload();
    aimPoint = target;
    canShot = false;
}

engine::Routine FiringSystem::FiringRoutine() {
    for (;;) {
        co_await engine::waitUntil([this] { return !canShot; });
        FireOne();
        co_await engine::waitSeconds(shotInterval_);
        // This also clears requests made during the wait; they only move aimPoint and do not queue
        // up extra shots.
        canShot = true;
    }
}

void FiringSystem::FireOne() {
    Bullet* shot = pooler ? pooler->GetNew() : nullptr;
    if (!shot) return; // every bullet of the pool is in flight: this shot is skipped
    shot->SetDamage(weaponDamage);
    const glm::vec3 muzzle = muzzlePoint->position();
    shot->transform().setPosition(muzzle);
    const glm::vec3 toAim = aimPoint - muzzle;
    const float length = glm::length(toAim);
    // Dividing by the length gives a unit vector: an offset of (3, 0, 4) has length 5 and becomes
    // (0.6, 0, 0.8). An aim point on the muzzle gives zero, since dividing there would yield NaN.
    shot->Trigger(length > 0.00001f ? toAim / length : glm::vec3(0.0f));
    if (engine::ParticleSystem* flash = firingParticle.get()) flash->play();
}

void FiringSystem::Reload() {
    isReloading = true;
    // The timer can outlive this object, so the callback holds a Ref and does nothing once the
    // object is gone.
    engine::Ref<FiringSystem> self(this);
    FunctionTimer::Create(
        [self] {
            FiringSystem* weapon = self.get();
            if (!weapon) return;
            const int gun = std::min(WeaponCount(), static_cast<int>(weapon->weaponData.size()) - 1);
            weapon->currentAmo =
                static_cast<float>(weapon->weaponData[static_cast<std::size_t>(gun)]->dataSheet.megSize);
            weapon->isReloading = false;
        },
        kReloadSeconds);
}

void FiringSystem::OnGameFail() {
    // Raising canShot drops a pending shot; firing resumes only when InitializeWeapon starts a new
    // routine.
    canShot = true;
    stopRoutine(kFiringRoutine);
}

} // namespace game
