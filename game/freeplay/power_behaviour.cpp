/*
 * Derives a power's name from its enum value and ties its fields to the keys its data uses.
 */
#include "game/freeplay/power_behaviour.h"

namespace game {

std::string PowerBehaviour::TypeName() const { return enumInfo(powerType).nameOf(static_cast<int>(powerType)); }

void PowerBehaviour::visitFields(engine::Fields& f) {
    f("powerType", powerType)("junmpHight", jumpHeight)("jumpTime", jumpTime)("icon", icon);
    f("powerPrefeb", powerPrefab)("powerAmount", powerAmount);
}

} // namespace game
