#pragma once
#include "platform/engine/service.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_record.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

/// Runs every tween and delayed call of the engine. Advances them in afterUpdate, after every
/// component's onUpdate, in creation order; a tween made during that pass first moves in the next
/// frame's. Cost per frame grows with the live tweens; a steady frame allocates nothing.
/// Reach it with engine::current().service<TweenService>() or through the functions of tweening.h.
class TweenService : public Service {
public:
    explicit TweenService(Engine& engine) : engine_(engine) {}

    void afterUpdate() override;

    /// Takes a prepared record into the table, reads its start values and returns its handle.
    /// May grow the table (an allocation) when more tweens live than ever before.
    Tween add(TweenRecord record);
    /// The live record of a handle, or nullptr once it ended. O(1); valid until the next add.
    TweenRecord* find(Tween tween);
    const TweenRecord* find(Tween tween) const;

    /// Recomputes the end value after the relative flag or the start values changed.
    static void resolveEnd(TweenRecord& record);
    void rewind(Tween tween);
    void restart(Tween tween);
    void complete(Tween tween);
    void kill(Tween tween);

    /// Kill every tween with that id / integer id / target or link, or all of them; none completes
    /// and no callback runs. Each returns how many ended and walks the live tweens once.
    int kill(std::string_view id);
    int kill(int intId);
    int killTarget(TweenTarget target);
    int killAll();
    /// Pause, resume or restart every tween with that id; each returns how many it touched.
    int pause(std::string_view id);
    int play(std::string_view id);
    int restart(std::string_view id);
    /// Live tweens and delayed calls.
    int count() const;

private:
    struct LiveEntry {
        std::uint32_t index;
        std::uint32_t generation;
    };
    static constexpr std::uint32_t chunkBits = 8;
    static constexpr std::uint32_t chunkSize = 1u << chunkBits;
    TweenRecord& at(std::uint32_t index) { return chunks_[index >> chunkBits][index & (chunkSize - 1)]; }
    const TweenRecord& at(std::uint32_t index) const { return chunks_[index >> chunkBits][index & (chunkSize - 1)]; }
    static bool targetAlive(const TweenRecord& r);
    /// Runs a user function of the tween; an exception becomes an error line and ends the tween.
    template <class F>
    bool userCall(std::uint32_t index, const char* what, F&& f);
    void advance(std::uint32_t index, float dt);
    void readStart(std::uint32_t index);
    /// Writes the values at eased progress e; false when the target is gone or the setter threw.
    bool apply(std::uint32_t index, float e);
    /// Eased progress at the end of the last pass: 0 (back at the start) or 1.
    static float finalProgress(const TweenRecord& r);
    /// Writes the end values, runs the callbacks and ends the tween.
    void finish(std::uint32_t index, bool runUpdate);
    /// Ends a tween at once; its slot (and the functions it holds) is reused only once no tween
    /// function is running, so a callback may kill its own tween.
    void release(std::uint32_t index);
    void recycle();
    template <class F>
    int killWhere(F&& match);
    void compactLive();

    Engine& engine_;
    // Records live in fixed chunks so a callback that adds tweens never moves the running one.
    std::vector<std::unique_ptr<TweenRecord[]>> chunks_;
    std::uint32_t slotCount_ = 0;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> released_; ///< ended slots waiting to be reused
    int liveCount_ = 0;
    int callDepth_ = 0;
    bool updating_ = false;
    std::vector<LiveEntry> live_; ///< creation order; ended entries are dropped between passes
    bool liveDirty_ = false;
};

} // namespace engine
