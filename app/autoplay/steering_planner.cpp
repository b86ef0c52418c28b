#include "app/autoplay/steering_planner.h"

#include <algorithm>
#include <cmath>

namespace {

// The sideways path of a plan as a function of the track distance travelled from now.
struct Path {
    float x, first, then, split, perUnit; // perUnit: sideways slide per track unit

    float at(float ahead) const {
        ahead = std::max(ahead, 0.0f);
        const float early = std::min(ahead, split) * perUnit;
        const float p = x + std::clamp(first - x, -early, early);
        if (ahead <= split) return p;
        const float late = (ahead - split) * perUnit;
        return p + std::clamp(then - p, -late, late);
    }
};

// How far lateral is from the nearest point of the path between track distances from and to
// (the path is straight toward one offset on each side of the split).
float apartOver(const Path& path, float from, float to, float lateral) {
    auto apartOn = [lateral](float a, float b) {
        return std::abs(std::clamp(lateral, std::min(a, b), std::max(a, b)) - lateral);
    };
    if (from < path.split && to > path.split)
        return std::min(apartOn(path.at(from), path.at(path.split)), apartOn(path.at(path.split), path.at(to)));
    return apartOn(path.at(from), path.at(to));
}

} // namespace

float SteeringPlanner::score(const SpiderMotion& motion, std::span<const TrackThing> things, float first,
                             float then) const {
    const float perUnit = motion.forwardSpeed > 0 ? motion.lateralSpeed / motion.forwardSpeed : 0.0f;
    const Path path{motion.x, first, then, motion.forwardSpeed * firstSeconds, perUnit};
    // A change left for later costs a little more than the same change now: what comes later is
    // less sure, and a plan that can act now should.
    float total =
        -moveCost * (std::abs(first - motion.x) + 1.25f * std::abs(then - first)) - centreCost * std::abs(then);
    for (const TrackThing& thing : things) {
        // The spider can touch it anywhere from one reach before it to one reach past it.
        const float apart = apartOver(path, thing.ahead - thing.reach, thing.ahead + thing.reach, thing.lateral);
        // Harm counts in full up to the reach and fades over a margin past it; a wanted thing
        // counts in full only well inside the reach, so the spider aims to touch it for sure.
        const float inside = (thing.reach - apart) / margin + (thing.value < 0 ? 1.0f : 0.0f);
        const float touch = std::clamp(inside, 0.0f, 1.0f);
        total += thing.value * touch / (1.0f + std::max(thing.ahead, 0.0f) / nearWeightSpan);
    }
    return total;
}

float SteeringPlanner::chooseTarget(const SpiderMotion& motion, std::span<const TrackThing> things) const {
    const float low = std::min(motion.minX, motion.maxX), high = std::max(motion.minX, motion.maxX);
    auto offset = [&](int i, int count) {
        return count > 1 ? low + (high - low) * static_cast<float>(i) / static_cast<float>(count - 1) : low;
    };
    float best = std::clamp(motion.x, low, high);
    float bestScore = -INFINITY;
    for (int i = -1; i < candidates; ++i) {
        const float first = i < 0 ? best : offset(i, candidates); // -1: staying where it is
        for (int j = -1; j < thenCandidates; ++j) {
            const float s = score(motion, things, first, j < 0 ? first : offset(j, thenCandidates));
            if (s > bestScore) best = first, bestScore = s;
        }
    }
    return best;
}
