#include "platform/camera/camera_sight.h"

#include "platform/camera/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kSlackDegrees = 10.0f; // a part may reach past its sphere, a frame may turn the view
// Ground cells of the watches: big enough that a view's reach spans a few cells a side.
constexpr float kCellSize = 64.0f;

int cellOf(float v) { return static_cast<int>(std::floor(v / kCellSize)); }
} // namespace

CameraSight& cameraSight() { return current().service<CameraSight>(); }

// A run per change of frame length: one in all on a fixed clock, one a frame at worst.
void CameraSight::noteFrame() {
    constexpr std::size_t kMostRuns = 4096;
    const TimeState& t = current().time();
    if (!runs_.empty() && runs_.back().deltaTime == t.deltaTime) return;
    if (runs_.size() >= kMostRuns) runs_.erase(runs_.begin(), runs_.begin() + kMostRuns / 2);
    runs_.push_back({t.frameCount, t.deltaTime});
}

void CameraSight::beforeUpdate() {
    noteFrame();
    const Camera* camera = Camera::main();
    known_ = camera != nullptr;
    if (known_) {
        const Transform& t = camera->transform();
        eye_ = t.position();
        forward_ = t.forward();
        const float halfHeight = glm::radians(std::clamp(camera->fieldOfView, 1.0f, 179.0f)) * 0.5f;
        const float halfWidth = std::atan(std::tan(halfHeight) * std::max(camera->aspect(), 1e-3f));
        const float half = std::max(halfHeight, halfWidth) + glm::radians(kSlackDegrees);
        cosHalf_ = half >= glm::pi<float>() ? -1.0f : std::cos(half);
    }
    if (watchCount_ > 0) wakeSeen(current().time().frameCount);
}

std::int64_t CameraSight::cellKey(int x, int z) {
    return (static_cast<std::int64_t>(x) << 32) ^ static_cast<std::int64_t>(static_cast<std::uint32_t>(z));
}

CameraSight::Cell& CameraSight::cellAt(glm::vec3 p) { return cells_[cellKey(cellOf(p.x), cellOf(p.z))]; }

// A watch whose component woke some other way, slept again or is gone.
bool CameraSight::stale(const Watching& w) {
    const Component* c = resolveComponent(w.component);
    return !c || !c->asleep() || c->sleeps() != w.sleep;
}

void CameraSight::expect(glm::vec3 at) {
    Cell& cell = cellAt(at);
    if (++cell.expected > cell.watches.capacity())
        cell.watches.reserve(std::max(cell.expected, 2 * cell.watches.capacity()));
}

void CameraSight::wakeWhenSeen(Component& sleeper, const Watch& watch) {
    std::vector<Watching>& watches = cellAt(watch.position).watches;
    // A full cell lets go of its stale watches (kept until the camera passes) before it grows.
    if (watches.size() == watches.capacity()) {
        const std::size_t before = watches.size();
        std::erase_if(watches, stale);
        watchCount_ -= before - watches.size();
    }
    watches.push_back({watch, sleeper.id(), sleeper.sleeps()});
    ++watchCount_;
    reach_ = std::max(reach_, watch.farthest + watch.radius);
}

bool CameraSight::dueAndSeen(const Watching& w, std::uint64_t frame) const {
    if (frame < w.watch.firstLook || (frame - w.watch.firstLook) % std::max(w.watch.every, 1u) != 0) return false;
    return sees(w.watch.position, w.watch.radius, w.watch.farthest);
}

// Every watch that sees() could pass lies within reach_ of the eye on the ground, so the cells
// of that square are all there is to look at; without a camera every watch is looked at.
void CameraSight::wakeSeen(std::uint64_t frame) {
    const auto look = [&](std::vector<Watching>& list) {
        for (std::size_t i = 0; i < list.size();) {
            const Watching& w = list[i];
            const bool gone = stale(w);
            if (!gone && !dueAndSeen(w, frame)) {
                ++i;
                continue;
            }
            if (!gone) resolveComponent(w.component)->wake();
            list[i] = list.back();
            list.pop_back();
            --watchCount_;
        }
    };
    if (!known_) {
        for (auto& [key, cell] : cells_) look(cell.watches);
        return;
    }
    const int x0 = cellOf(eye_.x - reach_), x1 = cellOf(eye_.x + reach_);
    const int z0 = cellOf(eye_.z - reach_), z1 = cellOf(eye_.z + reach_);
    for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z)
            if (auto it = cells_.find(cellKey(x, z)); it != cells_.end()) look(it->second.watches);
}

bool CameraSight::sees(glm::vec3 p, float radius, float farthest) const {
    if (!known_) return true;
    const glm::vec3 d = p - eye_;
    const float distance = glm::length(d);
    if (distance <= radius) return true;
    if (distance - radius > farthest) return false;
    // Inside the cone widened by the sphere's radius.
    return glm::dot(d, forward_) >= distance * cosHalf_ - radius;
}

} // namespace engine
