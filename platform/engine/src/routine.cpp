#include "platform/engine/routine.h"

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

#include <algorithm>
#include <array>
#include <bit>
#include <new>

namespace engine {

namespace {

// A free frame holds the next free frame of its class.
struct FreeFrame {
    FreeFrame* next;
};

constexpr std::size_t kClasses = std::bit_width(RoutineFrames::kLargest / RoutineFrames::kSmallest);

struct FreeList {
    FreeFrame* first = nullptr;
    std::size_t count = 0;
};

// Never destroyed: a frame may come back while statics are torn down, and what waits stays
// reachable from here.
std::array<FreeList, kClasses>& freeLists() {
    static auto* lists = new std::array<FreeList, kClasses>();
    return *lists;
}

// The class of a frame of `size` bytes, or kClasses past the largest.
std::size_t classOf(std::size_t size) {
    if (size > RoutineFrames::kLargest) return kClasses;
    const std::size_t units =
        (std::max(size, RoutineFrames::kSmallest) + RoutineFrames::kSmallest - 1) / RoutineFrames::kSmallest;
    return static_cast<std::size_t>(std::bit_width(units - 1));
}

std::size_t classBytes(std::size_t c) { return RoutineFrames::kSmallest << c; }

} // namespace

void* RoutineFrames::take(std::size_t size) {
    const std::size_t c = classOf(size);
    if (c == kClasses) return ::operator new(size);
    FreeList& list = freeLists()[c];
    if (!list.first) return ::operator new(classBytes(c));
    FreeFrame* frame = list.first;
    list.first = frame->next;
    --list.count;
    return frame;
}

void RoutineFrames::give(void* frame, std::size_t size) noexcept {
    const std::size_t c = classOf(size);
    if (c == kClasses) {
        ::operator delete(frame);
        return;
    }
    FreeList& list = freeLists()[c];
    list.first = ::new (frame) FreeFrame{list.first};
    ++list.count;
}

void RoutineFrames::prepare() {
    for (std::size_t c = 0; c < kClasses; ++c)
        while (freeLists()[c].count < kSpare) give(::operator new(classBytes(c)), classBytes(c));
}

std::size_t RoutineFrames::waiting(std::size_t size) {
    const std::size_t c = classOf(size);
    return c == kClasses ? 0 : freeLists()[c].count;
}

void RoutineWait::await_suspend(Routine::Handle h) noexcept {
    auto& p = h.promise();
    p.wait = kind;
    p.remaining = seconds;
    p.until = std::move(until);
}

// Room for the routines a level runs at once, so starting one in play finds it.
RoutineScheduler::RoutineScheduler() {
    constexpr std::size_t kRoutinesAhead = 64;
    entries_.reserve(kRoutinesAhead);
    RoutineFrames::prepare();
}

RoutineScheduler::~RoutineScheduler() { stopAll(); }

RoutineId RoutineScheduler::start(HandleId owner, Routine routine, std::string name, const char* ownerType) {
    Entry entry{nextId_++, owner, std::move(name), ownerType, routine.release()};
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
        if (h.promise().error) report(e);
        e.done = true;
    }
}

// The owner is named as it is now; a routine that destroyed its own object at once names the type only.
void RoutineScheduler::report(const Entry& e) const {
    const Component* owner = resolveComponent(e.owner);
    const std::string label = owner ? fmt::format("{} of \"{}\"", e.ownerType, owner->gameObject().name())
                                    : fmt::format("{} of a destroyed object", e.ownerType);
    try {
        std::rethrow_exception(e.handle.promise().error);
    } catch (const std::exception& ex) {
        Log::error(fmt::format("{} (routine {} of {})", ex.what(), e.name.empty() ? "unnamed" : e.name, label));
    } catch (...) {
        Log::error(fmt::format("unknown exception (routine of {})", label));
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
