#pragma once
#include "platform/engine/handle.h"
#include "platform/engine/service.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

/// What the main camera can see, read once a frame before the updates, for components that
/// skip work nobody would see (a creature's gait out of view or far away) and catch up when it
/// comes into view. Judged from where the camera stood at the end of the last frame.
class CameraSight : public Service {
public:
    void beforeUpdate() override;
    /// True when a sphere at p of that radius lies in front of the main camera, inside its view
    /// (the wider of its two half angles, with some slack) and nearer than farthest; true as
    /// well while there is no camera, when nothing can be judged. O(1).
    bool sees(glm::vec3 p, float radius, float farthest) const;

    /// What a sleeping component asks to be woken by: a sphere at rest that it would look at
    /// every `every` frames from frame `firstLook` on.
    struct Watch {
        glm::vec3 position{0.0f};
        float radius = 0.0f;
        float farthest = 0.0f;
        std::uint64_t firstLook = 0;
        std::uint32_t every = 1;
    };
    /// Wakes the component, which must be asleep, on the first look frame where sees() holds
    /// for the sphere; forgotten once the component wakes some other way, sleeps again or is
    /// gone. Only the watches near the camera are looked at, so a frame costs what is near,
    /// never what is loaded.
    void wakeWhenSeen(Component& sleeper, const Watch& watch);
    /// Makes room ahead, at load, for a component that may later ask to be woken from about `at`
    /// (where it stands when it starts), so its ask in play finds its ground cell and room in it.
    void expect(glm::vec3 at);
    /// Watches kept (some may be stale until the camera passes them).
    std::size_t watchCount() const { return watchCount_; }

    /// The frames' lengths since the sight began, as runs of frames of one deltaTime, so work
    /// that slept can replay them; the oldest are let go past a few thousand runs.
    struct FrameRun {
        std::uint64_t firstFrame;
        float deltaTime;
    };
    const std::vector<FrameRun>& frameRuns() const { return runs_; }
    /// This frame's deltaTime as the frame began (inside a physics step the clock says the step's).
    float frameDelta() const { return runs_.empty() ? 0.0f : runs_.back().deltaTime; }

private:
    struct Watching {
        Watch watch;
        HandleId component;
        std::uint32_t sleep; ///< the component's sleeps() when it asked
    };
    struct Cell {
        std::vector<Watching> watches;
        std::size_t expected = 0; ///< the components that made room here
    };
    static std::int64_t cellKey(int x, int z);
    Cell& cellAt(glm::vec3 p);
    static bool stale(const Watching& w);
    void wakeSeen(std::uint64_t frame);
    bool dueAndSeen(const Watching& w, std::uint64_t frame) const;

    void noteFrame();

    std::unordered_map<std::int64_t, Cell> cells_; ///< by ground cell (x, z)
    std::vector<FrameRun> runs_;
    std::size_t watchCount_ = 0;
    float reach_ = 0.0f; ///< the farthest any watch can be seen from, its radius added
    bool known_ = false;
    glm::vec3 eye_{0.0f};
    glm::vec3 forward_{0.0f, 0.0f, -1.0f};
    float cosHalf_ = -1.0f;
};

/// The current engine's camera sight.
CameraSight& cameraSight();

} // namespace engine
