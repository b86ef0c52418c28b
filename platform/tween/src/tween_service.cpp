/*
 * Keeps tween records in slots named by index and generation and steps them once per frame in
 * creation order. add fills a slot, reads the start and appends to live_; advance runs delay and
 * clock, apply writes the eased value, finish or release ends the tween. Slots ended during a
 * callback or the pass wait in released_ until recycle, so references and running functions stay
 * valid. Endless local loops may rest: the transform then calls pose or release, and catchUp
 * replays the missed passes from passes_, clock_ and runs_.
 */
#include "platform/tween/tween_service.h"

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Process-wide, so a handle kept across engines can never name a newer tween.
std::uint32_t nextGeneration() {
    static std::uint32_t counter = 0;
    // Generation 0 marks an ended slot and a handle that names nothing, so the counter skips it
    // when it wraps.
    if (++counter == 0) ++counter;
    return counter;
}

glm::vec4 toVec4(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
// The quaternion constructor takes w first, while the vec4 keeps it last.
glm::quat toQuat(glm::vec4 v) { return glm::quat(v.w, v.x, v.y, v.z); }
// Exact at both ends: e = 0 gives a, e = 1 gives b.
glm::vec4 blend(glm::vec4 a, glm::vec4 b, float e) { return a * (1.0f - e) + b * e; }

} // namespace

namespace {
constexpr std::size_t kMostRuns = 4096; // past this the oldest half goes: a replay older sums its frames

// Kinds whose values are the object's own local ones: posed late, they read exactly as stepped.
bool posesLocally(TweenKind kind) {
    return kind == TweenKind::LocalPosition || kind == TweenKind::LocalAxis || kind == TweenKind::LocalScale ||
           kind == TweenKind::LocalRotation || kind == TweenKind::LocalJump;
}
} // namespace

// The list is halved when it reaches this size, so the reserve is enough for it never to grow
// during a pass.
TweenService::TweenService(Engine& engine) : engine_(engine) { runs_.reserve(kMostRuns); }

// A transform outliving the service must not call back into it.
TweenService::~TweenService() {
    for (const LiveEntry& e : live_)
        if (e.resting && at(e.index).generation == e.generation)
            if (GameObject* object = resolveObject(at(e.index).object)) object->transform().setPoser(nullptr);
}

bool TweenService::targetAlive(const TweenRecord& r) {
    return (r.object.empty() || resolveObject(r.object)) && r.link.alive();
}

Tween TweenService::add(TweenRecord record) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        if (slotCount_ == chunks_.size() * chunkSize) {
            chunks_.push_back(std::make_unique<TweenRecord[]>(chunkSize));
            // Room for every slot to come back, so ending and recycling a tween never allocates.
            free_.reserve(chunks_.size() * chunkSize);
            released_.reserve(chunks_.size() * chunkSize);
            live_.reserve(chunks_.size() * chunkSize);
        }
        index = slotCount_++;
    }
    // A reused slot gets a new generation, which is what makes old handles to the same index fail
    // in find.
    record.generation = nextGeneration();
    record.delayLeft = record.delay;
    const Tween handle(index, record.generation);
    at(index) = std::move(record);
    // Listed and counted before the start is read: a getter that throws releases the tween, and
    // release takes it off the count again. The handle returned then names an ended tween.
    live_.push_back({index, handle.generation()});
    ++liveCount_;
    readStart(index);
    return handle;
}

TweenRecord* TweenService::find(Tween tween) {
    if (tween.generation() == 0 || tween.index() >= slotCount_) return nullptr;
    TweenRecord& r = at(tween.index());
    if (r.generation != tween.generation()) return nullptr;
    if (r.resting) wake(tween.index());
    return &r;
}

const TweenRecord* TweenService::find(Tween tween) const {
    if (tween.generation() == 0 || tween.index() >= slotCount_) return nullptr;
    const TweenRecord& r = at(tween.index());
    return r.generation == tween.generation() ? &r : nullptr;
}

// The generation is noted first because f may end its own tween. The result is true only if f did
// not throw and the tween is still the same one, so callers must stop at false. The raised
// callDepth_ keeps the slot from being reset, so the record's id and link can still be read for
// the error line.
template <class F>
bool TweenService::userCall(std::uint32_t index, const char* what, F&& f) {
    const std::uint32_t generation = at(index).generation;
    bool ok = true;
    ++callDepth_;
    try {
        f();
    } catch (const std::exception& e) {
        ok = false;
        const TweenRecord& r = at(index);
        if (Component* owner = resolveComponent(r.link.component)) logCallbackError(owner, what, e.what());
        else Log::error(fmt::format("{} (in the {} of tween \"{}\")", e.what(), what, r.id));
    } catch (...) {
        ok = false;
        Log::error(fmt::format("unknown exception (in the {} of tween \"{}\")", what, at(index).id));
    }
    --callDepth_;
    // f may have killed the tween before it threw, so it is released only if it still lives.
    if (!ok && at(index).generation == generation) release(index);
    // Slots released while the call ran were held back; the outermost call outside a pass hands
    // them on.
    if (callDepth_ == 0 && !updating_) recycle();
    return ok && at(index).generation == generation;
}

void TweenService::readStart(std::uint32_t index) {
    TweenRecord& r = at(index);
    // With a delay the values read now are provisional: the flag stays false and advance reads
    // them again when the delay ends.
    r.startRead = r.delay <= 0.0f;
    GameObject* object = resolveObject(r.object);
    switch (r.kind) {
    case TweenKind::Position:
    case TweenKind::Jump:
        if (object) r.from = glm::vec4(object->transform().position(), 0.0f);
        break;
    case TweenKind::LocalPosition:
    case TweenKind::LocalJump:
        if (object) r.from = glm::vec4(object->transform().localPosition(), 0.0f);
        break;
    case TweenKind::LocalAxis:
        if (object) r.from.x = object->transform().localPosition()[r.axis];
        break;
    case TweenKind::LocalScale:
        if (object) r.from = glm::vec4(object->transform().localScale(), 0.0f);
        break;
    case TweenKind::Rotation:
        if (object) r.from = toVec4(object->transform().rotation());
        break;
    case TweenKind::LocalRotation:
        if (object) r.from = toVec4(object->transform().localRotation());
        break;
    case TweenKind::Value:
        if (r.read && targetAlive(r)) {
            glm::vec4 value{0.0f};
            // On failure the tween has been released and there is no end value left to work out.
            if (!userCall(index, "getter", [&] { value = at(index).read(); })) return;
            at(index).from = value;
        }
        break;
    case TweenKind::DelayedCall: break;
    }
    resolveEnd(at(index));
}

// A relative rotation keeps its end as Euler degrees, while an absolute one becomes a quaternion;
// apply tells them apart by the same flag. Other kinds add: from 2 with 3 given ends at 5 if
// relative, else at 3.
void TweenService::resolveEnd(TweenRecord& r) {
    if (r.kind == TweenKind::Rotation || r.kind == TweenKind::LocalRotation)
        r.to = r.relative ? r.given : toVec4(glm::quat(glm::radians(glm::vec3(r.given))));
    else r.to = r.relative ? r.from + r.given : r.given;
}

bool TweenService::apply(std::uint32_t index, float e) {
    TweenRecord& r = at(index);
    if (r.kind == TweenKind::DelayedCall) return true;
    if (r.kind == TweenKind::Value) {
        const glm::vec4 value = blend(r.from, r.to, e);
        // The value is computed before the call and the record is fetched again inside it. A
        // setter may end this tween, in which case the result is false.
        return userCall(index, "setter", [&] { at(index).write(value); });
    }
    GameObject* object = resolveObject(r.object);
    if (!object) {
        release(index);
        return false;
    }
    Transform& t = object->transform();
    switch (r.kind) {
    case TweenKind::Position: t.setPosition(glm::vec3(blend(r.from, r.to, e))); break;
    case TweenKind::LocalPosition: t.setLocalPosition(glm::vec3(blend(r.from, r.to, e))); break;
    case TweenKind::LocalAxis: {
        // The position is read afresh on each step, so what others wrote to the other two axes is
        // kept.
        glm::vec3 p = t.localPosition();
        p[r.axis] = r.from.x * (1.0f - e) + r.to.x * e;
        t.setLocalPosition(p);
        break;
    }
    case TweenKind::LocalScale: t.setLocalScale(glm::vec3(blend(r.from, r.to, e))); break;
    case TweenKind::Jump:
    case TweenKind::LocalJump: {
        glm::vec3 p(blend(r.from, r.to, e));
        // Each hop is a parabola over the straight line, peaking at jumpPower halfway through it.
        if (e > 0.0f && e < 1.0f) {
            // With 2 jumps, e = 0.25 gives phase 0.5 and the full jumpPower, and e = 0.5 gives
            // phase 0, back on the line. Eases that run past 0 or 1 add no hop there.
            float phase = e * static_cast<float>(r.jumps);
            phase -= std::floor(phase);
            p.y += r.jumpPower * 4.0f * phase * (1.0f - phase);
        }
        if (r.kind == TweenKind::Jump) t.setPosition(p);
        else t.setLocalPosition(p);
        break;
    }
    case TweenKind::Rotation:
    case TweenKind::LocalRotation: {
        const glm::quat start = toQuat(r.from);
        // Relative turns follow the angles asked for (a 360° spin turns once); absolute ones the
        // shortest way.
        const glm::quat q =
            r.relative ? start * glm::quat(glm::radians(glm::vec3(r.to) * e)) : glm::slerp(start, toQuat(r.to), e);
        if (r.kind == TweenKind::Rotation) t.setRotation(q);
        else t.setLocalRotation(q);
        break;
    }
    case TweenKind::Value:
    case TweenKind::DelayedCall: break;
    }
    return true;
}

// With the alternating loop type, odd pass counts end at the end value and even ones back at the
// start: 3 loops give 1, 2 loops give 0.
float TweenService::finalProgress(const TweenRecord& r) {
    if (r.loops < 0 || r.loopType == LoopType::Restart) return 1.0f;
    return (r.loops - 1) % 2 == 0 ? 1.0f : 0.0f;
}

bool TweenService::runClock(TweenRecord& r, float dt) {
    r.elapsed += dt;
    if (r.elapsed < r.duration) return true;
    const double wraps = std::floor(static_cast<double>(r.elapsed) / r.duration);
    if (r.loops >= 0 && static_cast<double>(r.loopsDone) + wraps >= r.loops) return false;
    r.loopsDone += static_cast<std::int64_t>(wraps);
    r.elapsed = std::clamp(static_cast<float>(r.elapsed - wraps * r.duration), 0.0f, r.duration);
    return true;
}

float TweenService::progress(const TweenRecord& r) {
    const float p = std::min(r.elapsed / r.duration, 1.0f);
    // On a way back the progress is mirrored before easing, so the motion retraces the way out: a
    // quarter into it equals three quarters of the way forward.
    const bool forward = r.loopType == LoopType::Restart || r.loopsDone % 2 == 0;
    return applyEase(r.ease, forward ? p : 1.0f - p);
}

void TweenService::advance(std::uint32_t index, float dt) {
    TweenRecord& r = at(index);
    if (r.delayLeft > 0.0f) {
        r.delayLeft -= dt;
        if (r.delayLeft > 0.0f) return;
        // Time left over from the delay goes into the first step: 0.1 left and a frame of 0.25
        // starts the clock at 0.15.
        dt = -r.delayLeft;
        r.delayLeft = 0.0f;
        if (!r.startRead) {
            readStart(index);
            // A getter that threw has ended the tween, whose generation is then 0, which find
            // refuses.
            if (!find(Tween(index, r.generation))) return;
        }
    }
    // Handled before the clock, which divides by the duration. Such a tween ends on its first step
    // whatever its loop count, endless included.
    if (r.duration <= 0.0f) {
        r.elapsed += dt;
        finish(index, true);
        return;
    }
    if (!runClock(r, dt)) {
        finish(index, true);
        return;
    }
    if (r.kind == TweenKind::DelayedCall) return;
    if (!apply(index, progress(r))) return;
    if (at(index).updated) userCall(index, "onUpdate", [&] { at(index).updated(); });
}

// Only what nothing but a read can tell apart from stepping: no callback, no delay or pause to
// come, the frame's scaled time, and the object's own local values.
void TweenService::tryRest(std::uint32_t index, LiveEntry& entry) {
    TweenRecord& r = at(index);
    if (r.generation != entry.generation || !r.restsUnread || r.loops >= 0 || r.paused || r.realTime ||
        r.delayLeft > 0.0f || r.duration <= 0.0f || r.updated || !posesLocally(r.kind))
        return;
    GameObject* object = resolveObject(r.object);
    // The transform may refuse, and the loop then simply stays in the pass.
    if (!object || !object->transform().setPoser(this, index)) return;
    // clockPass is the first pass the clock has not run yet. passes_ counts finished passes only,
    // so a loop going to rest during pass 10 stores 11, and clockAt is what clock_ will be after
    // this pass.
    r.resting = true;
    r.clockPass = passes_ + 1; // this pass moved it
    r.clockAt = clock_ + engine_.time().deltaTime;
    entry.resting = true;
    ++restingCount_;
}

// Within a pass, a loop whose turn in it has gone by is owed that pass too, as it would have
// stepped before whatever reaches it now.
bool TweenService::turnPassed(std::uint32_t index) const {
    if (!updating_) return false;
    for (std::size_t i = 0; i < passAt_ && i < live_.size(); ++i)
        if (live_[i].index == index && live_[i].generation == at(index).generation) return true;
    return false;
}

// With 10 passes counted, passes 0 to 9 are over. A clock at 10 owes nothing, unless pass 10 is
// under way and has gone past this tween's turn.
bool TweenService::owed(std::uint32_t index) const {
    const std::uint64_t clockPass = at(index).clockPass;
    return clockPass < passes_ || (clockPass == passes_ && turnPassed(index));
}

// Replays one frame at a time because a single sum would round differently from stepping. Only the
// clock moves; the caller writes the pose.
void TweenService::catchUp(std::uint32_t index) {
    TweenRecord& r = at(index);
    const bool thisPass = turnPassed(index);
    const std::uint64_t through = passes_ + (thisPass ? 1 : 0);
    if (r.clockPass >= through) return;
    if (r.clockPass < passes_) {
        if (runs_.empty() || r.clockPass < runs_.front().firstPass) {
            // Older than the frame lengths kept: the seconds in one sum.
            runClock(r, static_cast<float>(clock_ - r.clockAt));
        } else {
            // Finds the run that holds the first missed pass. With runs starting at passes 0, 50
            // and 90 and a clock at 60, the replay starts in the second and changes to the third
            // at pass 90.
            std::size_t k = runs_.size() - 1;
            while (runs_[k].firstPass > r.clockPass) --k;
            for (std::uint64_t pass = r.clockPass; pass < passes_; ++pass) {
                if (k + 1 < runs_.size() && runs_[k + 1].firstPass <= pass) ++k;
                runClock(r, runs_[k].deltaTime);
            }
        }
    }
    // The pass under way is not in runs_ yet, so its length comes from passDelta_.
    if (thisPass) runClock(r, passDelta_);
    r.clockPass = through;
    r.clockAt = clock_ + (thisPass ? passDelta_ : 0.0f);
}

void TweenService::pose(Transform& t) {
    const std::uint32_t index = t.poserKey();
    TweenRecord& r = at(index);
    if (!owed(index)) return;
    if (!targetAlive(r)) {
        // Ended quietly where the pass would have ended it.
        stopResting(index);
        release(index);
        return;
    }
    // The clock is brought up to date before the write, so if apply's own read of the transform
    // leads back here, nothing is owed and it returns.
    catchUp(index);
    apply(index, progress(r));
}

// Leaves rest for good. If the target is alive, the loop is posed where it stands now; otherwise
// only the resting state is cleared, and a record that is still live is left for the pass to end.
void TweenService::release(Transform& t, bool destroyed) {
    const std::uint32_t index = t.poserKey();
    if (!destroyed && targetAlive(at(index))) {
        catchUp(index);
        stopResting(index);
        apply(index, progress(at(index)));
    } else {
        stopResting(index);
    }
}

void TweenService::wake(std::uint32_t index) {
    TweenRecord& r = at(index);
    if (!r.resting) return;
    GameObject* object = resolveObject(r.object);
    // Detached first, so the transform no longer refers to this loop while its clock and pose are
    // brought up to date.
    if (object) object->transform().setPoser(nullptr);
    const bool alive = object && targetAlive(r);
    if (alive) catchUp(index);
    stopResting(index);
    if (alive) apply(index, progress(r));
}

void TweenService::stopResting(std::uint32_t index) {
    TweenRecord& r = at(index);
    if (!r.resting) return;
    // The poser is cleared only if it still stands for this loop; by now the transform may have
    // none or another one.
    if (GameObject* object = resolveObject(r.object);
        object && object->transform().poser() == this && object->transform().poserKey() == index)
        object->transform().setPoser(nullptr);
    r.resting = false;
    --restingCount_;
    for (LiveEntry& e : live_)
        if (e.index == index && e.generation == r.generation) e.resting = false;
}

void TweenService::finish(std::uint32_t index, bool runUpdate) {
    // False means the target is gone or the setter ended the tween, so no callback runs.
    if (!apply(index, finalProgress(at(index)))) return;
    if (runUpdate && at(index).updated && !userCall(index, "onUpdate", [&] { at(index).updated(); })) return;
    // Ended before the callback runs, so the callback sees it gone and may start a new one.
    std::function<void()> completed = std::move(at(index).completed);
    ++callDepth_; // keeps the slot out of reuse until the error line below has read its id
    release(index);
    --callDepth_;
    // The raised depth kept release from recycling, so that is made up for here.
    if (!completed) {
        if (callDepth_ == 0 && !updating_) recycle();
        return;
    }
    ++callDepth_;
    try {
        completed();
    } catch (const std::exception& e) {
        const TweenRecord& r = at(index);
        if (Component* owner = resolveComponent(r.link.component)) logCallbackError(owner, "onComplete", e.what());
        else Log::error(fmt::format("{} (in the onComplete of tween \"{}\")", e.what(), r.id));
    } catch (...) {
        Log::error(fmt::format("unknown exception (in the onComplete of tween \"{}\")", at(index).id));
    }
    --callDepth_;
    if (callDepth_ == 0 && !updating_) recycle();
}

void TweenService::release(std::uint32_t index) {
    TweenRecord& r = at(index);
    // An ended slot has generation 0, so a second release does nothing and the slot is not handed
    // out twice.
    if (r.generation == 0) return;
    // Must come before the generation is cleared, as the live entry is found by it.
    stopResting(index);
    r.generation = 0;
    --liveCount_;
    liveDirty_ = true;
    released_.push_back(index);
    if (callDepth_ == 0 && !updating_) recycle();
}

void TweenService::recycle() {
    for (std::uint32_t index : released_) {
        // Resetting the record drops the functions it holds, which is why this waits until none of
        // them can be running.
        at(index) = TweenRecord{};
        free_.push_back(index);
    }
    released_.clear();
}

void TweenService::compactLive() {
    // A reused slot has a new generation, so an old entry never matches the tween that now lives
    // there.
    std::erase_if(live_, [this](const LiveEntry& e) { return at(e.index).generation != e.generation; });
    liveDirty_ = false;
}

void TweenService::afterUpdate() {
    if (liveDirty_) compactLive();
    const float scaled = engine_.time().deltaTime;
    const float real = engine_.time().unscaledDeltaTime;
    updating_ = true;
    // Tweens added during the pass are appended past n and first move in the next frame.
    const std::size_t n = live_.size();
    passDelta_ = scaled;
    for (std::size_t i = 0; i < n; ++i) {
        passAt_ = i;
        // Copied, as a callback in advance may add tweens and move the storage of live_; live_[i]
        // is looked up again below for the same reason.
        const LiveEntry e = live_[i];
        if (e.resting) continue;
        TweenRecord& r = at(e.index);
        if (r.generation != e.generation) continue;
        if (!targetAlive(r)) {
            release(e.index);
            continue;
        }
        if (r.paused) continue;
        // The tween may end in here, but its slot is not reset while updating_ is set, so reading
        // the record afterwards is still valid.
        advance(e.index, r.realTime ? real : scaled);
        if (at(e.index).restsUnread) tryRest(e.index, live_[i]);
    }
    updating_ = false;
    // The pass is counted once it has run, so a read during it is owed the passes before.
    if (runs_.empty() || runs_.back().deltaTime != scaled) {
        if (runs_.size() == kMostRuns) runs_.erase(runs_.begin(), runs_.begin() + kMostRuns / 2);
        runs_.push_back({passes_, scaled});
    }
    ++passes_;
    clock_ += scaled;
    recycle();
}

// Operations -----------------------------------------------------------------------------------

void TweenService::rewind(Tween tween) {
    TweenRecord* r = find(tween);
    if (!r) return;
    if (!targetAlive(*r)) {
        release(tween.index());
        return;
    }
    // The start values are written first, which may run a setter; if that ends the tween, the
    // record is left alone. The full delay is due again after a rewind.
    if (!apply(tween.index(), 0.0f)) return;
    r->elapsed = 0.0f;
    r->loopsDone = 0;
    r->delayLeft = r->delay;
    r->paused = true;
}

void TweenService::restart(Tween tween) {
    rewind(tween);
    // Looked up again because rewind may have ended the tween.
    if (TweenRecord* r = find(tween)) r->paused = false;
}

void TweenService::complete(Tween tween) {
    TweenRecord* r = find(tween);
    if (!r) return;
    if (!targetAlive(*r)) release(tween.index());
    else finish(tween.index(), false);
}

void TweenService::kill(Tween tween) {
    if (find(tween)) release(tween.index());
}

template <class F>
int TweenService::killWhere(F&& match) {
    int killed = 0;
    // Goes by index, as release only marks the list dirty and removes no entries, so positions
    // hold during the walk.
    for (std::size_t i = 0; i < live_.size(); ++i) {
        const LiveEntry e = live_[i];
        const TweenRecord& r = at(e.index);
        if (r.generation == e.generation && match(r)) {
            wake(e.index); // ends where it stands now
            release(e.index);
            ++killed;
        }
    }
    return killed;
}

int TweenService::kill(std::string_view id) {
    return killWhere([id](const TweenRecord& r) { return r.id == id; });
}

int TweenService::kill(int intId) {
    return killWhere([intId](const TweenRecord& r) { return r.hasIntId && r.intId == intId; });
}

int TweenService::killTarget(TweenTarget target) {
    // Records may have an empty object or link, which an empty target would match.
    if (target.empty()) return 0;
    return killWhere([&target](const TweenRecord& r) {
        // A component matches only tweens linked to it, not those of its object.
        if (!target.component.empty()) return r.link.component == target.component;
        return r.object == target.object || r.link.object == target.object;
    });
}

int TweenService::killAll() {
    return killWhere([](const TweenRecord&) { return true; });
}

int TweenService::pause(std::string_view id) {
    int n = 0;
    for (std::size_t i = 0; i < live_.size(); ++i)
        if (const LiveEntry e = live_[i]; at(e.index).generation == e.generation && at(e.index).id == id) {
            wake(e.index); // stops where it stands now
            at(e.index).paused = true;
            ++n;
        }
    return n;
}

int TweenService::play(std::string_view id) {
    int n = 0;
    // No wake is needed: a paused loop is never at rest, since tryRest refuses it and pausing
    // wakes it first. Tweens already playing are counted too.
    for (const LiveEntry& e : live_)
        if (TweenRecord& r = at(e.index); r.generation == e.generation && r.id == id) {
            r.paused = false;
            ++n;
        }
    return n;
}

int TweenService::restart(std::string_view id) {
    // Restarting runs setters, which may add tweens; walk only the ones that exist now.
    int n = 0;
    const std::size_t count = live_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const LiveEntry e = live_[i];
        if (at(e.index).generation == e.generation && at(e.index).id == id) {
            restart(Tween(e.index, e.generation));
            ++n;
        }
    }
    return n;
}

int TweenService::count() const { return liveCount_; }

} // namespace engine
