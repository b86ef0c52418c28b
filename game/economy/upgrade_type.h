/*
 * Lists the kinds of upgrade with their names for lookup by value; a new kind needs an entry in
 * both places.
 */
#pragma once
#include "platform/content.h"
#include "platform/engine.h"

namespace game {

enum class UpgradeType { None = 0, Character = 1, Speed = 2 };

inline const engine::EnumInfo& enumInfo(UpgradeType) {
    static const engine::EnumInfo info{{{"None", 0}, {"Character", 1}, {"Speed", 2}}};
    return info;
}

} // namespace game
