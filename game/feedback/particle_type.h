/*
 * Numbers the effect kinds and pairs each number with a name for the engine. The numbers are
 * written out both in the enum and in the table, so a new or renumbered kind must be changed in
 * both.
 */
#pragma once
#include "platform/content.h"
#include "platform/engine.h"

namespace game {

/// The kinds of pooled one-off effects. The game requests Hit and Death.
enum class ParticleType {
    GridSpawn = 0,
    Merge = 1,
    Hit = 2,
    Death = 3,
    Treasure = 4,
    Confetti = 5,
    Fight = 6,
    TrackCoin = 7,
    Transformation = 8,
    Fail = 9,
    Collection = 10
};

// The unnamed parameter only selects the overload. The strings are separate from the enumerators:
// 5 is Confetti in code but "Confitie" here.
inline const engine::EnumInfo& enumInfo(ParticleType) {
    static const engine::EnumInfo info{{{"GridSpawn", 0},
                                        {"Merge", 1},
                                        {"Hit", 2},
                                        {"Death", 3},
                                        {"Treasure", 4},
                                        {"Confitie", 5},
                                        {"Fight", 6},
                                        {"TrackCoin", 7},
                                        {"Transformation", 8},
                                        {"Fail", 9},
                                        {"Collection", 10}}};
    return info;
}

} // namespace game
