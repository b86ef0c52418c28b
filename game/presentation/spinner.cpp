#include "game/presentation/spinner.h"

#include <glm/gtc/quaternion.hpp>

namespace game {

namespace {
constexpr float kSeenRadius = 2.0f;     // reaches past the widest blade
constexpr float kSeenDistance = 200.0f; // past the fog, a turn is too small to see
constexpr int kSightFrames = 8;         // frames between looks; the sight's slack covers the wait
} // namespace

SPIDER_COMPONENT(Spinner);

void Spinner::onStart() {
    sight_ = &engine::cameraSight();
    sight_->expect(transform().position()); // room for the watch it may leave when unseen
    // Spread over the frames, so the looks do not all fall on one.
    sightCountdown_ = 1 + static_cast<int>(id().index % kSightFrames);
}

// The frames slept through, this one not yet, turned one by one so the turn lands exactly where
// it would have; in one turn when the frames' lengths are no longer known.
void Spinner::catchUp() {
    const engine::SightSleep::Missed missed = sleep_.end();
    sightCountdown_ = engine::SightSleep::countdownAfter(sightCountdown_, missed.frames, kSightFrames);
    const float length = glm::length(axis);
    if (length <= 0.0f || missed.frames == 0) return;
    const glm::vec3 about = axis / length;
    const float rate = glm::radians(degreesPerSecond);
    // The transform normalises what it is given: each step does the same, and the last is its own.
    glm::quat turned = transform().localRotation();
    glm::quat last = turned;
    if (missed.eachFrame([&](float dt) {
            last = turned * glm::angleAxis(rate * dt, about);
            turned = glm::normalize(last);
        }))
        transform().setLocalRotation(last);
    else transform().setLocalRotation(transform().localRotation() * glm::angleAxis(rate * missed.seconds, about));
}

// A disabled spinner stands still: what it slept through is turned now.
void Spinner::onDisable() {
    if (sleep_.sleeping()) catchUp();
}

void Spinner::onUpdate() {
    if (sleep_.sleeping()) catchUp();
    const float length = glm::length(axis);
    if (length <= 0.0f) return;
    const float angle = glm::radians(degreesPerSecond) * engine::current().time().deltaTime;
    transform().setLocalRotation(transform().localRotation() * glm::angleAxis(angle, axis / length));
    if (!sight_ || --sightCountdown_ > 0) return;
    sightCountdown_ = kSightFrames;
    const glm::vec3 at = transform().position();
    if (sight_->sees(at, kSeenRadius, kSeenDistance)) return;
    engine::CameraSight::Watch watch;
    watch.position = at;
    watch.radius = kSeenRadius;
    watch.farthest = kSeenDistance;
    watch.firstLook = engine::current().time().frameCount + kSightFrames;
    watch.every = kSightFrames;
    sleep_.begin(*this, *sight_, watch);
}

} // namespace game
