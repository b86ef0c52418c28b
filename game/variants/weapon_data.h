#pragma once
#include "game/variants/gun_type.h"
#include "platform/content.h"
#include "platform/engine.h"

namespace game {

/// One gun's data asset: its kind, the bullet it fires and its magazine, pace and damage.
class WeaponData : public engine::DataAsset {
public:
    struct Data {
        /// Magazine size; also the capacity of the gun's bullet pool.
        int megSize = 10;
        /// Seconds between two shots.
        float fireRate = 0.25f;
        int damage = 10;
        void visitFields(engine::Fields& f);
    };
    GunType guntype = GunType::Pistol;
    engine::AssetRef<engine::Template> bullet;
    Data dataSheet;

    void visitFields(engine::Fields& f) override;
};

} // namespace game
