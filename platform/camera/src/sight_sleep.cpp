#include "platform/camera/sight_sleep.h"

#include "platform/engine/engine.h"

namespace engine {

bool SightSleep::begin(Component& owner, CameraSight& sight, const CameraSight::Watch& watch) {
    Transform& t = owner.transform();
    if (t.watcher()) return false;
    const TimeState& time = current().time();
    owner_ = &owner;
    sight_ = &sight;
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
    if (t.frameCount <= sleptFrame_) return {}; // ended in the frame it began: nothing left out
    return missedUpTo(t.frameCount - 1);
}

SightSleep::Missed SightSleep::sinceSleep() const { return missedUpTo(current().time().frameCount); }

// Frames after the sleep's own, through lastMissed; their seconds are what the clock ran meanwhile.
SightSleep::Missed SightSleep::missedUpTo(std::uint64_t lastMissed) const {
    const TimeState& t = current().time();
    Missed missed;
    missed.first = sleptFrame_ + 1;
    missed.frames = lastMissed - sleptFrame_;
    missed.frameDelta = sight_->frameDelta();
    const double until = lastMissed == t.frameCount ? t.time : t.time - missed.frameDelta;
    missed.seconds = static_cast<float>(until - sleptAt_);
    missed.steady = t.sameDeltaSince <= missed.first;
    missed.sight = sight_;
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
