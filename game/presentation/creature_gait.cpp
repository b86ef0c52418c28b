#include "game/presentation/creature_gait.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr float kSeenRadius = 2.5f; // reaches past the largest creature's legs
// Frames between looks at whether the camera sees it; the slack in CameraSight covers the wait.
constexpr int kSightFrames = 8;
} // namespace

SPIDER_COMPONENT(CreatureGait);

void CreatureGait::visitFields(engine::Fields& f) {
    f("animator", animator)("body", body)("rig", rig)("legs", legs)("walkStates", walkStates)("hitStates", hitStates);
    f("strideSeconds", strideSeconds)("swingDegrees", swingDegrees)("liftDegrees", liftDegrees);
    f("breathSeconds", breathSeconds)("breathAmount", breathAmount)("shakeDistance", shakeDistance);
    f("shakeCycles", shakeCycles)("blendSeconds", blendSeconds)("poseDistance", poseDistance);
}

void CreatureGait::prepare() {
    readied_ = true;
    legRest_.reserve(legs.size());
    if (const engine::Animator* a = animator.get()) a->prepare();
    listenToAnimator();
}

void CreatureGait::onStart() {
    capturePoses();
    sight_ = &engine::cameraSight();
    // Room for the watch it may leave when unseen. A form readied ahead starts in play, where a new
    // cell would come from the heap, and rides with the spider, under the camera's eye.
    if (!readied_) sight_->expect(transform().position());
    // Spread over the frames, so the looks do not all fall on one.
    sightCountdown_ = 1 + static_cast<int>(id().index % kSightFrames);
    listenToAnimator();
}

// A change of state changes the clocks' pace: the sleep ends there.
void CreatureGait::listenToAnimator() {
    engine::Animator* a = animator.get();
    if (!a || listening_) return;
    listening_ = true;
    a->onStateChanged.add(this, [this](const std::string&) {
        if (asleep()) wake();
    });
}

void CreatureGait::capturePoses() {
    legRest_.clear();
    legRest_.reserve(legs.size());
    for (const GaitLeg& g : legs) {
        const glm::quat rotation = g.leg->localRotation();
        // A leg reaches out along its pivot's +X; one that points left swings back for a positive turn.
        const glm::vec3 outward = rotation * glm::vec3(1, 0, 0);
        const float phaseAngle = glm::two_pi<float>() * g.phase;
        legRest_.push_back({rotation, outward.x < 0.0f ? -1.0f : 1.0f, std::sin(phaseAngle), std::cos(phaseAngle)});
    }
    if (body) bodyScale_ = body->localScale();
    if (rig) rigPosition_ = rig->localPosition();
    captured_ = true;
    legsSettled_ = rigSettled_ = false;
}

bool CreatureGait::listed(const std::vector<std::string>& states, const std::string& state) {
    return std::find(states.begin(), states.end(), state) != states.end();
}

void CreatureGait::readState(const engine::Animator& a) {
    const engine::AnimatorController* c = a.controller();
    const int hash = a.currentStateHash();
    if (stateKnown_ && c == stateController_ && hash == stateHash_) return;
    const std::string& state = a.currentStateName();
    walking_ = listed(walkStates, state);
    hit_ = listed(hitStates, state);
    stateIndex_ = c ? c->findState(hash) : -1;
    stateController_ = c;
    stateHash_ = hash;
    stateKnown_ = true;
}

void CreatureGait::advance(Clocks& c, const engine::Animator& a, float dt) const {
    if (walking_) {
        float stateSpeed = 1.0f;
        if (const engine::AnimatorController* controller = a.controller(); controller && stateIndex_ >= 0)
            stateSpeed = controller->states[static_cast<std::size_t>(stateIndex_)].speed;
        c.stride += dt * a.speed * stateSpeed / std::max(strideSeconds, 1e-3f);
        c.stride -= std::floor(c.stride);
    }
    c.breath += dt / std::max(breathSeconds, 1e-3f);
    c.breath -= std::floor(c.breath);
    const float fade = blendSeconds > 0.0f ? dt / blendSeconds : 1.0f;
    c.walkWeight = std::clamp(c.walkWeight + (walking_ ? fade : -fade), 0.0f, 1.0f);
}

// At the pace of the state it slept in, one frame at a time, so the clocks land exactly where
// they would have stood; in one sum when the frames' lengths are no longer known.
CreatureGait::Clocks CreatureGait::caughtUp(Clocks c, const engine::Animator& a,
                                            const engine::SightSleep::Missed& missed) const {
    if (!missed.eachFrame([&](float dt) { advance(c, a, dt); })) advance(c, a, missed.seconds);
    return c;
}

CreatureGait::Clocks CreatureGait::shownClocks() const {
    const engine::Animator* a = sleep_.sleeping() ? liveAnimator() : nullptr;
    return a ? caughtUp(clocks_, *a, sleep_.sinceSleep()) : clocks_;
}

// Its animator rests too, so nothing but the camera, a move or a change of state can give it
// work; it asks to be looked at on the frames it would have looked itself.
void CreatureGait::sleepUnseen(const engine::Animator& a) {
    if (!sight_ || !a.asleep() || hit_) return;
    engine::CameraSight::Watch watch;
    watch.position = transform().position();
    watch.radius = kSeenRadius;
    watch.farthest = poseDistance;
    watch.firstLook = engine::current().time().frameCount + static_cast<std::uint64_t>(sightCountdown_);
    watch.every = kSightFrames;
    sleep_.begin(*this, *sight_, watch);
}

// The frames slept through, this one not yet; the look countdown moves on as if it had counted
// each of them.
void CreatureGait::catchUp(const engine::Animator* a) {
    const engine::SightSleep::Missed missed = sleep_.end();
    sightCountdown_ = engine::SightSleep::countdownAfter(sightCountdown_, missed.frames, kSightFrames);
    if (a) clocks_ = caughtUp(clocks_, *a, missed);
}

// A disabled gait's clocks stand still: what it slept through is caught up now.
void CreatureGait::onDisable() {
    if (sleep_.sleeping()) catchUp(liveAnimator());
}

const engine::Animator* CreatureGait::liveAnimator() const {
    // The Ref's type was checked when it was set, so a live id is the animator itself.
    const engine::Component* own = engine::resolveComponent(animator.id());
    return static_cast<const engine::Animator*>(own);
}

void CreatureGait::onLateUpdate() {
    if (!captured_) capturePoses();
    const engine::Animator* own = liveAnimator();
    const engine::Animator& a = own ? *own : *animator;
    if (sleep_.sleeping()) catchUp(&a);
    readState(a);
    const float dt = engine::current().time().deltaTime;
    constexpr float turn = glm::two_pi<float>();

    advance(clocks_, a, dt);
    // Where it stands is looked at every few frames only: a deep tree's world position is dear.
    if (sight_ && --sightCountdown_ <= 0) {
        sightCountdown_ = kSightFrames;
        seen_ = sight_->sees(transform().position(), kSeenRadius, poseDistance);
    }
    // Unseen: the clocks above stay exact, the parts wait, and the next pose seen starts afresh.
    if (!seen_) {
        legsSettled_ = rigSettled_ = false;
        sleepUnseen(a);
        return;
    }

    // At weight 0 every leg is at its rest rotation whatever the stride: set once, then left.
    if (!(clocks_.walkWeight == 0.0f && legsSettled_)) {
        const float swing = glm::radians(swingDegrees) * clocks_.walkWeight;
        const float lift = glm::radians(liftDegrees) * clocks_.walkWeight;
        // Each leg's angle is the stride's plus its phase: the sum's sine and cosine come from the
        // stride's, taken once, and the leg's own, taken at capture.
        const float strideSin = std::sin(turn * clocks_.stride), strideCos = std::cos(turn * clocks_.stride);
        for (std::size_t i = 0; i < legs.size() && i < legRest_.size(); ++i) {
            const Rest& rest = legRest_[i];
            const float sine = strideSin * rest.phaseCos + strideCos * rest.phaseSin;
            const float cosine = strideCos * rest.phaseCos - strideSin * rest.phaseSin;
            // The foot is up while the leg swings forward (sine rising) and planted on the way back.
            const float yaw = swing * sine * rest.swingSign;
            const float raise = lift * std::max(0.0f, cosine);
            legs[i].leg->setLocalRotation(rest.rotation * glm::angleAxis(yaw, glm::vec3(0, 1, 0)) *
                                          glm::angleAxis(raise, glm::vec3(0, 0, 1)));
        }
        legsSettled_ = clocks_.walkWeight == 0.0f;
    }
    if (body) {
        const float swell =
            breathAmount * (1.0f - clocks_.walkWeight) * 0.5f * (1.0f - std::cos(turn * clocks_.breath));
        body->setLocalScale(bodyScale_ * glm::vec3(1.0f + swell, 1.0f + swell * 0.6f, 1.0f + swell));
    }
    if (rig && !(rigSettled_ && !hit_)) {
        glm::vec3 offset{0.0f};
        if (hit_) {
            const float t = std::clamp(a.normalizedTime(), 0.0f, 1.0f);
            offset.x = shakeDistance * std::sin(turn * shakeCycles * t) * (1.0f - t);
        }
        rig->setLocalPosition(rigPosition_ + offset);
        rigSettled_ = !hit_;
    }
}

} // namespace game
