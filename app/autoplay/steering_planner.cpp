#include "app/autoplay/steering_planner.h"

#include <algorithm>
#include <cmath>

float SteeringPlanner::score(const SpiderMotion& motion, std::span<const TrackThing> things, float target) const {
    const float change = target - motion.x;
    float total = -moveCost * std::abs(change) - centreCost * std::abs(target);
    // Where the spider is after travelling `ahead` more track units while sliding toward target.
    auto placeAfter = [&](float ahead) {
        const float seconds = motion.forwardSpeed > 0 ? std::max(ahead, 0.0f) / motion.forwardSpeed : 0.0f;
        const float slide = motion.lateralSpeed * seconds;
        return motion.x + std::clamp(change, -slide, slide);
    };
    for (const TrackThing& thing : things) {
        // The spider can touch it anywhere from one reach before it to one reach past it; the
        // sideways path over that stretch is a segment, and its nearest point is what counts.
        const float from = placeAfter(thing.ahead - thing.reach), to = placeAfter(thing.ahead + thing.reach);
        const float nearest = std::clamp(thing.lateral, std::min(from, to), std::max(from, to));
        const float apart = std::abs(nearest - thing.lateral);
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
    float best = std::clamp(motion.x, low, high);
    float bestScore = score(motion, things, best);
    for (int i = 0; i < candidates; ++i) {
        const float target = candidates > 1 ? low + (high - low) * static_cast<float>(i) / (candidates - 1) : low;
        const float s = score(motion, things, target);
        if (s > bestScore) best = target, bestScore = s;
    }
    return best;
}
