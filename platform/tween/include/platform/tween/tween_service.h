#pragma once
#include "platform/engine/service.h"
#include "platform/engine/transform.h"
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
/// An endless loop a TweenAnimation made rests out of the pass after each step while its target's
/// transform allows it (see TransformPoser): its clock is run through the frames it missed, one by
/// one as the pass would have, only when the transform is read, so a resting loop costs nothing
/// per frame and reads exactly what it would have read stepped. A write from anyone else puts it
/// back in the pass.
/// Reach it with engine::current().service<TweenService>() or through the functions of tweening.h.
class TweenService : public Service, private TransformPoser {
public:
    explicit TweenService(Engine& engine);
    ~TweenService() override;
    TweenService(const TweenService&) = delete;
    TweenService& operator=(const TweenService&) = delete;

    void afterUpdate() override;

    /// Takes a prepared record into the table, reads its start values and returns its handle.
    /// May grow the table (an allocation) when more tweens live than ever before.
    Tween add(TweenRecord record);
    /// The live record of a handle, or nullptr once it ended. O(1); valid until the next add.
    /// A resting loop is posed and stepped in the pass again first, as what is found may change.
    TweenRecord* find(Tween tween);
    /// The same, leaving a resting loop at rest: for queries.
    const TweenRecord* find(Tween tween) const;
    /// Brings a resting loop's target to its pose now and steps it in the pass again (for its
    /// owner before it goes, as a stepped tween ends with the pose of the last pass before).
    void settle(Tween tween) { find(tween); }
    /// Loops at rest now.
    int restingCount() const { return restingCount_; }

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
        bool resting = false; ///< skipped by the pass
    };
    /// Frames of one scaled length, from the pass firstPass on, so a resting clock can replay them.
    struct PassRun {
        std::uint64_t firstPass;
        float deltaTime;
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
    /// Runs the pass clock of a live tween; false once its last pass has ended.
    static bool runClock(TweenRecord& r, float dt);
    /// Eased progress of the current pass.
    static float progress(const TweenRecord& r);
    /// After a pass that moved it: lets an endless loop rest when its target allows it.
    void tryRest(std::uint32_t index, LiveEntry& entry);
    /// Runs a resting clock through the passes since it was last posed.
    void catchUp(std::uint32_t index);
    /// True during a pass that has gone past this tween's turn.
    bool turnPassed(std::uint32_t index) const;
    /// True when a resting clock has passes to run through.
    bool owed(std::uint32_t index) const;
    /// Poses a resting loop and puts it back in the pass.
    void wake(std::uint32_t index);
    /// Takes a loop out of rest without posing it.
    void stopResting(std::uint32_t index);
    void pose(Transform& t) override;
    void release(Transform& t, bool destroyed) override;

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
    int restingCount_ = 0;
    std::uint64_t passes_ = 0;  ///< frame passes run
    double clock_ = 0.0;        ///< their scaled seconds
    std::size_t passAt_ = 0;    ///< during a pass: the turn it has reached
    float passDelta_ = 0.0f;    ///< during a pass: its scaled seconds
    std::vector<PassRun> runs_; ///< the latest few thousand changes of frame length
};

} // namespace engine
