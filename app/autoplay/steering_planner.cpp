#include "app/autoplay/steering_planner.h"

#include <algorithm>
#include <cmath>

float SteeringPlanner::score(const SpiderMotion& motion, std::span<const TrackThing> things, float target) const {
    const float change = target - motion.x;
    float total = -moveCost * std::abs(change) - centreCost * std::abs(target);
    for (const TrackThing& thing : things) {
        const float ahead = std::max(thing.ahead, 0.0f);
        const float seconds = motion.forwardSpeed > 0 ? ahead / motion.forwardSpeed : 0.0f;
        const float slide = motion.lateralSpeed * seconds;
        const float there = motion.x + std::clamp(change, -slide, slide);
        const float overlap = std::clamp(1.0f - std::abs(there - thing.lateral) / thing.reach, 0.0f, 1.0f);
        total += thing.value * overlap / (1.0f + ahead / nearWeightSpan);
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
