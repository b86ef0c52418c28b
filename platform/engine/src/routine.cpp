#include "platform/engine/routine.h"

#include "platform/engine/log.h"

#include <algorithm>

namespace engine {

void RoutineWait::await_suspend(Routine::Handle h) noexcept {
    auto& p = h.promise();
    p.wait = kind;
    p.remaining = seconds;
    p.until = std::move(until);
}

RoutineScheduler::~RoutineScheduler() { stopAll(); }

RoutineId RoutineScheduler::start(HandleId owner, Routine routine, std::string name, const std::string& ownerLabel) {
    Entry entry{nextId_++, owner, std::move(name), ownerLabel, routine.release()};
    RoutineId id = entry.id;
    entries_.push_back(std::move(entry));
    resume(entries_.size() - 1);
    if (depth_ == 0) compact();
    return id;
}

void RoutineScheduler::resume(std::size_t index) {
    Routine::Handle h = entries_[index].handle;
    entries_[index].running = true;
    ++depth_;
    h.resume();
    --depth_;
    Entry& e = entries_[index]; // the vector may have grown while the routine ran
    e.running = false;
    // A wait begun now is first checked in the next frame, or after the next physics step to end.
    h.promise().stamp = h.promise().wait == WaitKind::PhysicsStep ? completedSteps_ : frame_;
    if (h.done()) {
        if (auto error = h.promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& ex) {
                Log::error(
                    fmt::format("{} (routine {} of {})", ex.what(), e.name.empty() ? "unnamed" : e.name, e.ownerLabel));
            } catch (...) {
                Log::error(fmt::format("unknown exception (routine of {})", e.ownerLabel));
            }
        }
        e.done = true;
    }
}

void RoutineScheduler::stop(RoutineId id) {
    for (auto& e : entries_)
        if (e.id == id) e.done = true;
    if (depth_ == 0) compact();
}

void RoutineScheduler::stopNamed(HandleId owner, const std::string& name) {
    for (auto& e : entries_)
        if (e.owner == owner && e.name == name) e.done = true;
    if (depth_ == 0) compact();
}

void RoutineScheduler::stopOwner(HandleId owner) {
    // Deactivating an object whose components run no routines costs one pass and no compaction.
    bool stopped = false;
    for (auto& e : entries_)
        if (e.owner == owner && !e.done) e.done = stopped = true;
    if (stopped && depth_ == 0) compact();
}

void RoutineScheduler::stopAll() {
    for (auto& e : entries_) e.done = true;
    if (depth_ == 0) compact();
}

bool RoutineScheduler::isRunning(RoutineId id) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id && !e.done; });
}

int RoutineScheduler::count() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.done; }));
}

void RoutineScheduler::runFrame(std::uint64_t frame, double scaledDelta, double realDelta) {
    frame_ = frame;
    std::size_t n = entries_.size();
    ++depth_;
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = entries_[i];
        if (e.done || e.running) continue;
        auto& p = e.handle.promise();
        if (p.wait == WaitKind::PhysicsStep || p.stamp >= frame) continue;
        bool ready = false;
        switch (p.wait) {
        case WaitKind::None:
        case WaitKind::NextFrame: ready = true; break;
        case WaitKind::ScaledSeconds:
            p.remaining -= scaledDelta;
            ready = p.remaining < 0.0;
            break;
        case WaitKind::RealSeconds:
            p.remaining -= realDelta;
            ready = p.remaining < 0.0;
            break;
        case WaitKind::Until: ready = !p.until || p.until(); break;
        case WaitKind::PhysicsStep: break;
        }
        if (ready) resume(i);
    }
    --depth_;
    if (depth_ == 0) compact();
}

void RoutineScheduler::runPhysicsStep(std::uint64_t step) {
    completedSteps_ = step;
    std::size_t n = entries_.size();
    ++depth_;
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = entries_[i];
        if (e.done || e.running) continue;
        auto& p = e.handle.promise();
        if (p.wait == WaitKind::PhysicsStep && p.stamp < step) resume(i);
    }
    --depth_;
    if (depth_ == 0) compact();
}

void RoutineScheduler::compact() {
    // Closed up in place, in order; a stable partition would take a buffer from the heap.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].done) entries_[i].handle.destroy();
        else if (kept++ != i) entries_[kept - 1] = std::move(entries_[i]);
    }
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(kept), entries_.end());
}

} // namespace engine
