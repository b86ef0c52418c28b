/*
 * Keeps the trail in a ring where oldest_ is the first point's slot and count_ says how many
 * follow, wrapping at the end. The late step appends at the newest end, then expires from the
 * oldest, so readers get points in recorded order. Clearing and expiring change only these two
 * numbers; old slots are overwritten later.
 */
#include "platform/effects/trail_renderer.h"

#include "platform/content/type_registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

SPIDER_COMPONENT(TrailRenderer);

void TrailRenderer::visitFields(Fields& f) {
    f("time", time)("width", width)("color", color)("minVertexDistance", minVertexDistance);
    f("maxPoints", maxPoints, Limits{0, kPointLimit})("emitting", emitting);
}

void TrailRenderer::onCreate() {
    if (maxPoints < 0 || maxPoints > kPointLimit)
        Log::error(fmt::format("TrailRenderer of \"{}\": maxPoints must be 0 to {}, found {}", name(), kPointLimit,
                               maxPoints));
    reserveBuffer();
}

void TrailRenderer::reserveBuffer() {
    ring_.assign(static_cast<std::size_t>(std::clamp(maxPoints, 0, kPointLimit)), TrailPoint{});
    oldest_ = count_ = 0;
}

void TrailRenderer::onEnable() {
    // Game code may have changed the capacity since creation; resize here, never mid-frame.
    if (static_cast<int>(ring_.size()) != std::clamp(maxPoints, 0, kPointLimit)) reserveBuffer();
    clear();
}

const TrailPoint& TrailRenderer::point(int i) const {
    if (i < 0 || i >= count_) throw std::out_of_range("trail point index out of range");
    // With 4 slots, oldest_ 3 and i 2, this reads slot (3 + 2) % 4 = 1. An empty ring has thrown
    // already, before the modulo by zero.
    return ring_[static_cast<std::size_t>((oldest_ + i) % static_cast<int>(ring_.size()))];
}

float TrailRenderer::pointAge(int i) const { return static_cast<float>(engine::time().time - point(i).time); }

void TrailRenderer::onLateUpdate() {
    const int capacity = static_cast<int>(ring_.size());
    if (capacity == 0) return;
    const double now = engine::time().time;
    if (emitting) {
        const glm::vec3 here = transform().position();
        // The empty test comes first because point(-1) would throw.
        if (count_ == 0 || glm::distance(here, point(count_ - 1).position) >= minVertexDistance) {
            if (count_ == capacity) {
                oldest_ = (oldest_ + 1) % capacity;
                --count_;
            }
            ring_[static_cast<std::size_t>((oldest_ + count_) % capacity)] = {here, now};
            ++count_;
        }
    }
    // Runs even when not emitting, so old points still expire; a lifetime of 0 drops a point in
    // the step that added it.
    while (count_ > 0 && now - ring_[static_cast<std::size_t>(oldest_)].time >= time) {
        oldest_ = (oldest_ + 1) % capacity;
        --count_;
    }
}

} // namespace engine
