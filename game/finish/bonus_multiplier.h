#pragma once
#include "platform/content.h"
#include "platform/engine.h"

#include <cstdint>

namespace game {

/// The zones of the level-complete bonus bar.
enum class BonusMultiplier : std::int32_t { Two, Three, Four };

inline const engine::EnumInfo& enumInfo(BonusMultiplier) {
    static const engine::EnumInfo info{{{"Two", 0}, {"Tree", 1}, {"Four", 2}}};
    return info;
}

/// What a zone pays: the factor on the run's collected coins and the coin icons flown for it.
struct BonusZone {
    int multiplier = 0;
    int cashSpawnCount = 0;
};

/// The fixed zone table: x2 with 10 icons, x3 with 20, x4 with 30. O(1).
constexpr BonusZone bonusZone(BonusMultiplier zone) {
    switch (zone) {
    case BonusMultiplier::Two: return {2, 10};
    case BonusMultiplier::Three: return {3, 20};
    case BonusMultiplier::Four: return {4, 30};
    }
    return {};
}

} // namespace game
