/*
 * Keeps the inherited level choice except where the replay draw would have too few levels.
 */
#include "game/variants/bounce_level_handler.h"

#include "platform/content.h"

#include <fmt/format.h>

namespace game {

SPIDER_COMPONENT(BounceLevelHandler);

namespace {
// The replay draw picks from 3 to the second last level.
constexpr int kLevelsToDraw = 5;
} // namespace

int BounceLevelHandler::PickLevel(int saved, int slotCount) {
    // With 3 slots, a saved level of 2 still goes to the base class, while 3 logs the warning and
    // replays slot 2.
    if (slotCount >= kLevelsToDraw || saved <= slotCount - 1) return LevelHandler::PickLevel(saved, slotCount);
    engine::Log::warning(fmt::format("BounceLevelHandler on \"{}\": {} level(s) are too few for the replay draw past "
                                     "the last level (it needs {}); the last level is replayed",
                                     gameObject().path(), slotCount, kLevelsToDraw));
    return slotCount - 1;
}

} // namespace game
