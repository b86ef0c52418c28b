#pragma once
#include "platform/content.h"
#include "platform/engine.h"

#include <cstdint>

namespace game {

/// Where the run stands; the values are fixed.
enum class GameState : std::int32_t { Home = 0, Gameplay = 1, Complete = 2, Fail = 3, FreePlay = 4 };

inline const engine::EnumInfo& enumInfo(GameState) {
    static const engine::EnumInfo info{{{"Home", 0}, {"Gameplay", 1}, {"Complete", 2}, {"Fail", 3}, {"FreePlay", 4}}};
    return info;
}

} // namespace game
