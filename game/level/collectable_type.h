#pragma once
#include "platform/content.h"
#include "platform/engine.h"

#include <cstdint>

namespace game {

/// The kinds of food on the track; the level placer finds each kind's template by it.
enum class CollectableType : std::int32_t {
    Grapes = 0,
    RedGrapes = 1,
    Orange = 2,
    Lime = 3,
    Orange_Quarter = 4,
    Watermelon = 5,
    Brain = 6,
    Fish = 7,
    Pineapple = 8,
    Diamond = 9,
    Skull = 10,
};

/// The value names ("Grapes" ... "Skull") for content files.
const engine::EnumInfo& enumInfo(CollectableType);

} // namespace game
