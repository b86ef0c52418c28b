/*
 * Builds the SpiderLevel name table once, on the first call: value 0 becomes "SpiderLevel1" and
 * value 29 "SpiderLevel30".
 */
#include "game/player/spider_level.h"

#include <string>

namespace game {

const engine::EnumInfo& enumInfo(SpiderLevel) {
    static const engine::EnumInfo info = [] {
        engine::EnumInfo made;
        for (int level = 0; level < 30; ++level)
            made.values.emplace_back("SpiderLevel" + std::to_string(level + 1), level);
        return made;
    }();
    return info;
}

} // namespace game
