/*
 * Registers the settings asset and checks its values, giving the first problem found as one line,
 * or an empty string when a build may go ahead.
 */
#include "platform/navigation/nav_mesh_build_settings.h"

#include "platform/content/type_registry.h"

#include <fmt/format.h>

namespace engine {

SPIDER_DATA_ASSET(NavMeshBuildSettings);

std::string NavMeshBuildSettings::problem() const {
    auto positive = [](const char* name, float v) {
        return v > 0.0f ? std::string() : fmt::format("{} must be above 0 (it is {})", name, v);
    };
    // Runs first, so cellHeight is known to be positive before the headroom test multiplies it.
    for (auto [name, value] : {std::pair{"agentRadius", agentRadius},
                               {"agentHeight", agentHeight},
                               {"cellSize", cellSize},
                               {"cellHeight", cellHeight}})
        if (auto p = positive(name, value); !p.empty()) return p;
    // Written as a negated comparison so that NaN, which fails every ordered comparison, is
    // refused as well.
    if (!(maxClimb >= 0.0f)) return fmt::format("maxClimb must not be negative (it is {})", maxClimb);
    // Recast needs at least three voxels of headroom to tell floors from ceilings.
    if (agentHeight < 3.0f * cellHeight)
        return fmt::format("agentHeight must be at least 3 cellHeight ({} < {})", agentHeight, 3.0f * cellHeight);
    if (!(maxSlope > 0.0f && maxSlope < 90.0f))
        return fmt::format("maxSlope must lie between 0 and 90 degrees (it is {})", maxSlope);
    return {};
}

} // namespace engine
