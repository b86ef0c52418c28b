#pragma once
#include "game/variants/weapon_data.h"
#include "platform/engine.h"

#include <vector>

namespace game {

/// A list of gun data assets for buttons and animation events; it has no behaviour.
class WeaponAssigner : public engine::Component {
public:
    std::vector<engine::AssetRef<WeaponData>> weaponDatas;
    void visitFields(engine::Fields& f) override;
};

} // namespace game
