#pragma once
#include "platform/content.h"

namespace game {

/// The kinds of power; only the egg is thrown today, the others name saved keys.
enum class PowerTypes { EggPower = 0, CurrentPower = 1, FirePower = 2, BoombPower = 3, SnowBallPower = 4 };

inline const engine::EnumInfo& enumInfo(PowerTypes) {
    static const engine::EnumInfo info{
        {{"EggPower", 0}, {"CurrentPower", 1}, {"FirePower", 2}, {"BoombPower", 3}, {"SnowBallPower", 4}}};
    return info;
}

} // namespace game
