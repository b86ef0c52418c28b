#pragma once
#include "game/freeplay/power_types.h"
#include "platform/content.h"
#include "platform/engine.h"

#include <string>

namespace game {

/// One power the player can fire from the gameplay screen: its kind (which also names its saved
/// keys), the throw arc, the button icon and the projectile. A data asset shared by every scene
/// that lists it; powerAmount mirrors the saved use count and is reloaded at every scene start.
class PowerBehaviour : public engine::DataAsset {
public:
    PowerTypes powerType = PowerTypes::EggPower;
    /// Height of the throw arc in world units.
    float jumpHeight = 3.0f;
    /// The flight's speed in world units per second.
    float jumpTime = 20.0f;
    /// Sprite shown on the power button.
    std::string icon;
    /// The projectile; it carries ApplyDamage, whose fireObject moves it.
    engine::AssetRef<engine::Template> powerPrefab;
    /// The current use count.
    int powerAmount = 0;

    /// Throws the power from spawn at target.
    virtual void ApplyPower(engine::Transform& spawn, engine::Transform& target) = 0;
    virtual void ExplosionEffect() = 0;
    /// Adds amount to the use count and saves it.
    virtual void UpdatePowerCount(int amount) = 0;
    /// Grants the starting uses once and reloads the count from the store.
    virtual void InitPower() = 0;

    /// The name of powerType ("EggPower"), the suffix of this power's saved keys.
    std::string TypeName() const;

    void visitFields(engine::Fields& f) override;
};

} // namespace game
