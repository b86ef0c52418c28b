#pragma once
#include "platform/camera/camera_sight.h"
#include "platform/engine/transform.h"

#include <cstdint>

namespace engine {

/// Lets a component whose work only shows (a pose, a turn) sleep out of the frame loop while the
/// camera cannot see it. The camera sight wakes it on a look frame where it is seen; a move of
/// its object wakes it too, since the sight only knows where it stood. Once woken, the component
/// asks what it missed and catches up. Embed one per component; it must outlive the sleep, so
/// the component calls end() from onDisable.
class SightSleep : public TransformWatcher {
public:
    /// What a sleep left out: the frames before this one and their scaled seconds.
    struct Missed {
        std::uint64_t frames = 0;
        float seconds = 0.0f;
        bool steady = false;     ///< every one of them had this frame's deltaTime
        std::uint64_t first = 0; ///< the first frame left out
        float frameDelta = 0.0f; ///< this frame's deltaTime
        const CameraSight* sight = nullptr;
        /// Calls f(deltaTime) for each frame left out, in order, so a replay lands exactly where
        /// the frames would have; false, with no call, when their lengths are no longer known or
        /// they are more than kLongestReplay (the caller then catches up in one sum).
        template <class F>
        bool eachFrame(F&& f) const;
    };

    /// Puts owner to sleep until sight sees the watched sphere or its transform moves. Refused
    /// (false, owner stays awake) when its transform already has a watcher. O(1).
    bool begin(Component& owner, CameraSight& sight, const CameraSight::Watch& watch);
    /// True from begin() until end().
    bool sleeping() const { return owner_ != nullptr; }
    /// Ends the sleep (from the first callback after the wake, or from onDisable) and says what
    /// it left out of the frames before this one.
    Missed end();
    /// While sleeping, what the sleep has left out so far, this frame included (as at its end).
    Missed sinceSleep() const;
    /// The look countdown a component that counts down every frame would have after `frames`
    /// more frames, looking (and starting again at `every`) each time it reaches 0.
    static int countdownAfter(int countdown, std::uint64_t frames, int every);
    static constexpr std::uint64_t kLongestReplay = 1u << 16; ///< about 18 minutes at 60 frames a second

    void transformChanged(Transform& t, bool reparented) override;

private:
    Missed missedUpTo(std::uint64_t lastMissed) const;

    Component* owner_ = nullptr;
    const CameraSight* sight_ = nullptr;
    double sleptAt_ = 0.0;
    std::uint64_t sleptFrame_ = 0;
};

template <class F>
bool SightSleep::Missed::eachFrame(F&& f) const {
    if (frames == 0) return true;
    if (frames > kLongestReplay || !sight) return false;
    if (steady) {
        for (std::uint64_t i = 0; i < frames; ++i) f(frameDelta);
        return true;
    }
    const auto& runs = sight->frameRuns();
    if (runs.empty() || runs.front().firstFrame > first) return false;
    std::size_t r = 0;
    for (std::uint64_t frame = first; frame < first + frames; ++frame) {
        while (r + 1 < runs.size() && runs[r + 1].firstFrame <= frame) ++r;
        f(runs[r].deltaTime);
    }
    return true;
}

} // namespace engine
