/*
 * Numbers the gun kinds and pairs each number with its name; both lists must stay in step.
 */
#pragma once
#include "platform/content.h"

#include <cstdint>

namespace game {

/// The gun kinds.
enum class GunType : std::int32_t { Pistol = 0, AKM = 1, M4 = 2 };
inline const engine::EnumInfo& enumInfo(GunType) {
    static const engine::EnumInfo info{{{"Pistol", 0}, {"AKM", 1}, {"M4", 2}}};
    return info;
}

} // namespace game
