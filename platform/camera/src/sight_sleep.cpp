#include "platform/camera/sight_sleep.h"

#include "platform/engine/engine.h"

namespace engine {

bool SightSleep::begin(Component& owner, CameraSight& sight, const CameraSight::Watch& watch) {
    Transform& t = owner.transform();
    if (t.watcher()) return false;
    const TimeState& time = current().time();
    owner_ = &owner;
    sleptAt_ = time.time;
    sleptFrame_ = time.frameCount;
    t.setWatcher(this);
    owner.sleep();
    sight.wakeWhenSeen(owner, watch);
    return true;
}

SightSleep::Missed SightSleep::end() {
    if (!owner_) return {};
    if (owner_->transform().watcher() == this) owner_->transform().setWatcher(nullptr);
    owner_->wake();
    owner_ = nullptr;
    const TimeState& t = current().time();
    Missed missed;
    if (t.frameCount <= sleptFrame_) return missed; // ended in the frame it began: nothing left out
    missed.frames = t.frameCount - 1 - sleptFrame_;
    missed.seconds = static_cast<float>((t.time - t.deltaTime) - sleptAt_);
    missed.steady = t.sameDeltaSince <= sleptFrame_ + 1 && missed.frames <= kLongestReplay;
    return missed;
}

SightSleep::Missed SightSleep::sinceSleep() const {
    const TimeState& t = current().time();
    Missed missed;
    missed.frames = t.frameCount - sleptFrame_;
    missed.seconds = static_cast<float>(t.time - sleptAt_);
    missed.steady = t.sameDeltaSince <= sleptFrame_ + 1 && missed.frames <= kLongestReplay;
    return missed;
}

int SightSleep::countdownAfter(int countdown, std::uint64_t frames, int every) {
    const int left = countdown - static_cast<int>(frames % static_cast<std::uint64_t>(every));
    return left <= 0 ? left + every : left;
}

// Called from inside a setter: waking only lists the owner again, no transform changes.
void SightSleep::transformChanged(Transform&, bool) {
    if (owner_) owner_->wake();
}

} // namespace engine
