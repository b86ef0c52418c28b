#pragma once
#include "platform/content.h"
#include "platform/engine.h"

namespace game {

/// The rewards that can fly to a counter; the game requests only Coin.
enum class GameEconomyItems { Coin = 0, Children = 1, ShipPart = 2, Gems = 3, Keys = 4 };

inline const engine::EnumInfo& enumInfo(GameEconomyItems) {
    static const engine::EnumInfo i{{{"Coin", 0}, {"Children", 1}, {"ShipPart", 2}, {"Gems", 3}, {"Keys", 4}}};
    return i;
}

} // namespace game
