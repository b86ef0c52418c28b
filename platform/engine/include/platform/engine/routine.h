#pragma once
#include "platform/engine/handle.h"

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace engine {

using RoutineId = std::uint64_t;

/// Where routines' coroutine frames live: a free list per size class (powers of two up to
/// kLargest bytes), each filled ahead with kSpare frames when the engine starts, so a routine
/// started in play takes a frame without going to the heap. A frame goes back to its list when its
/// routine ends and waits there for the next one; the lists never shrink, so a burst pays once.
/// Main thread only, like the routines themselves.
class RoutineFrames {
public:
    static constexpr std::size_t kSmallest = 64;
    static constexpr std::size_t kLargest = 2048; ///< a larger frame comes from the heap each time
    static constexpr std::size_t kSpare = 8;

    static void* take(std::size_t size);
    static void give(void* frame, std::size_t size) noexcept;
    /// Tops every size class up to kSpare free frames.
    static void prepare();
    /// Free frames waiting in the class that holds frames of `size` bytes (0 past kLargest).
    static std::size_t waiting(std::size_t size);
};

/// What a suspended routine is waiting for.
enum class WaitKind { None, NextFrame, PhysicsStep, ScaledSeconds, RealSeconds, Until };

/// A timed sequence written as a C++20 coroutine: `Routine blink() { co_await waitSeconds(0.5f); ... }`.
/// Started with Component::startRoutine, which owns it from then on.
class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double remaining = 0.0;
        std::uint64_t stamp = 0;
        std::function<bool()> until;
        static void* operator new(std::size_t size) { return RoutineFrames::take(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { RoutineFrames::give(frame, size); }
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        std::exception_ptr error;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    /// Hands the coroutine over to the scheduler.
    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

/// Awaitable that parks the routine until the scheduler sees its wait condition met.
struct RoutineWait {
    WaitKind kind;
    double seconds = 0.0;
    std::function<bool()> until;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

/// Resumes on the first frame after `seconds` of scaled time have passed (never while time is paused).
inline RoutineWait waitSeconds(float seconds) { return {WaitKind::ScaledSeconds, seconds, {}}; }
/// Resumes after `seconds` of real time, whatever the time scale.
inline RoutineWait waitRealSeconds(float seconds) { return {WaitKind::RealSeconds, seconds, {}}; }
/// Resumes in the next frame's routine pass.
inline RoutineWait nextFrame() { return {WaitKind::NextFrame, 0.0, {}}; }
/// Resumes after the next physics step.
inline RoutineWait nextPhysicsStep() { return {WaitKind::PhysicsStep, 0.0, {}}; }
/// Resumes on the first frame (from the next one on) at which the condition holds.
inline RoutineWait waitUntil(std::function<bool()> condition) { return {WaitKind::Until, 0.0, std::move(condition)}; }

/// Runs the routines of all components. Owned by the engine; routines are resumed in the order
/// they were started.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    /// ownerType names the owner's type in an error line (a string that outlives the routine);
    /// the owner's object is named from its handle only when there is an error to tell.
    RoutineId start(HandleId owner, Routine routine, std::string name, const char* ownerType);
    void stop(RoutineId id);
    void stopNamed(HandleId owner, const std::string& name);
    void stopOwner(HandleId owner);
    void stopAll();
    bool isRunning(RoutineId id) const;
    int count() const;

    /// Resumes routines waiting on frames, scaled or real time, or conditions.
    void runFrame(std::uint64_t frame, double scaledDelta, double realDelta);
    /// Resumes routines waiting for a physics step; completedSteps counts the steps done so far.
    void runPhysicsStep(std::uint64_t completedSteps);

    /// Tells the scheduler a new frame began, so waits begun in it are met from the next one.
    void beginFrame(std::uint64_t frame) { frame_ = frame; }

private:
    struct Entry {
        RoutineId id;
        HandleId owner;
        std::string name;
        const char* ownerType;
        Routine::Handle handle;
        bool done = false;
        bool running = false;
    };
    void resume(std::size_t index);
    void report(const Entry& e) const;
    void compact();
    std::vector<Entry> entries_;
    std::uint64_t frame_ = 0;
    std::uint64_t completedSteps_ = 0;
    RoutineId nextId_ = 1;
    int depth_ = 0;
};

} // namespace engine
