#pragma once
#include "platform/content/fields.h"
#include "platform/engine/handle.h"
#include "platform/tween/ease.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class TweenService;
struct TweenRecord;

/// What a tween does at the end of each pass while loops remain.
enum class LoopType { Restart, Yoyo };
inline const EnumInfo& enumInfo(LoopType) {
    static const EnumInfo info{{{"Restart", 0}, {"Yoyo", 1}}};
    return info;
}

/// An object or component a tween belongs to: once it is destroyed the tween ends quietly.
struct TweenTarget {
    TweenTarget() = default;
    TweenTarget(std::nullptr_t) {}
    TweenTarget(const GameObject* object);
    TweenTarget(const Component* component);
    TweenTarget(const Transform* transform);
    TweenTarget(const Transform& transform) : TweenTarget(&transform) {}
    bool empty() const { return object.empty() && component.empty(); }
    /// True while everything named is alive (an empty target is always alive). One or two lookups.
    bool alive() const;

    HandleId object;    ///< the object whose destruction ends the tween
    HandleId component; ///< the component whose destruction ends the tween
};

/// A handle to one tween or delayed call: a small value (slot index and generation) that stays
/// safe to use after the tween ended, when every call does nothing and every query reads false.
/// Setters return the handle so they chain:
/// `tweenLocalMove(t, to, 1).setEase(Ease::InOutQuad).setLoops(2, LoopType::Yoyo).onComplete(fn)`.
class Tween {
public:
    Tween() = default;
    Tween(std::uint32_t index, std::uint32_t generation) : index_(index), generation_(generation) {}

    /// Shapes the progress of every pass (default Ease::OutQuad).
    Tween& setEase(Ease ease);
    /// Number of passes (1: once; -1: for ever; 0 is taken as 1) and what happens between them.
    Tween& setLoops(int count, LoopType type = LoopType::Restart);
    /// Takes the end value as an offset from the start value.
    Tween& setRelative(bool relative = true);
    /// Waits this many seconds (on the tween's clock) before the first pass; start values are
    /// read again when the wait ends, so a delayed tween starts from where its target is then.
    Tween& setDelay(float seconds);
    Tween& setId(std::string id);
    Tween& setIntId(int id);
    /// Runs on real time, unaffected by the time scale (default: scaled time).
    Tween& setUpdateRealTime(bool realTime = true);
    /// Also ends quietly when this object or component is destroyed.
    Tween& setLink(TweenTarget link);
    /// Runs once when the tween finishes or is completed; never when it is killed or its target died.
    Tween& onComplete(std::function<void()> callback);
    /// Runs after every update of the tween's values.
    Tween& onUpdate(std::function<void()> callback);

    /// Stops advancing where it stands.
    void pause();
    /// Resumes a paused or rewound tween.
    void play();
    /// Puts the start values back and pauses, the delay to run again; nothing completes.
    void rewind();
    /// Puts the start values back and plays again from the beginning, delay included.
    void restart();
    /// Jumps to the end values of the last pass, runs the completion callback and ends.
    void complete();
    /// Ends now, leaving the values where they are; no callback runs.
    void kill();

    /// True until the tween finishes, completes, is killed or its target is destroyed.
    bool isActive() const;
    /// True while active, not paused and past its delay.
    bool isPlaying() const;

    std::uint32_t index() const { return index_; }
    std::uint32_t generation() const { return generation_; }
    explicit operator bool() const { return isActive(); }
    friend bool operator==(Tween, Tween) = default;

private:
    TweenRecord* record() const;
    /// The record for a query: a loop resting while unread stays at rest.
    const TweenRecord* peek() const;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

} // namespace engine
