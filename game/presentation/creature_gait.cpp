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

void CreatureGait::onStart() {
    capturePoses();
    sight_ = &engine::cameraSight();
    // Spread over the frames, so the looks do not all fall on one.
    sightCountdown_ = 1 + static_cast<int>(id().index % kSightFrames);
}

void CreatureGait::capturePoses() {
    legRest_.clear();
    legRest_.reserve(legs.size());
    for (const GaitLeg& g : legs) {
        const glm::quat rotation = g.leg->localRotation();
        // A leg reaches out along its pivot's +X; one that points left swings back for a positive turn.
        const glm::vec3 outward = rotation * glm::vec3(1, 0, 0);
        legRest_.push_back({rotation, outward.x < 0.0f ? -1.0f : 1.0f});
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

void CreatureGait::onLateUpdate() {
    if (!captured_) capturePoses();
    // The Ref's type was checked when it was set, so a live id is the animator itself.
    const engine::Component* own = engine::resolveComponent(animator.id());
    const engine::Animator& a = own ? static_cast<const engine::Animator&>(*own) : *animator;
    readState(a);
    const float dt = engine::current().time().deltaTime;
    constexpr float turn = glm::two_pi<float>();

    if (walking_) {
        float stateSpeed = 1.0f;
        if (const engine::AnimatorController* c = a.controller(); c && stateIndex_ >= 0)
            stateSpeed = c->states[static_cast<std::size_t>(stateIndex_)].speed;
        stride_ += dt * a.speed * stateSpeed / std::max(strideSeconds, 1e-3f);
        stride_ -= std::floor(stride_);
    }
    breath_ += dt / std::max(breathSeconds, 1e-3f);
    breath_ -= std::floor(breath_);
    const float fade = blendSeconds > 0.0f ? dt / blendSeconds : 1.0f;
    walkWeight_ = std::clamp(walkWeight_ + (walking_ ? fade : -fade), 0.0f, 1.0f);
    // Where it stands is looked at every few frames only: a deep tree's world position is dear.
    if (sight_ && --sightCountdown_ <= 0) {
        sightCountdown_ = kSightFrames;
        seen_ = sight_->sees(transform().position(), kSeenRadius, poseDistance);
    }
    // Unseen: the clocks above stay exact, the parts wait, and the next pose seen starts afresh.
    if (!seen_) {
        legsSettled_ = rigSettled_ = false;
        return;
    }

    // At weight 0 every leg is at its rest rotation whatever the stride: set once, then left.
    if (!(walkWeight_ == 0.0f && legsSettled_)) {
        const float swing = glm::radians(swingDegrees) * walkWeight_;
        const float lift = glm::radians(liftDegrees) * walkWeight_;
        for (std::size_t i = 0; i < legs.size() && i < legRest_.size(); ++i) {
            const float angle = turn * (stride_ + legs[i].phase);
            // The foot is up while the leg swings forward (sine rising) and planted on the way back.
            const float yaw = swing * std::sin(angle) * legRest_[i].swingSign;
            const float raise = lift * std::max(0.0f, std::cos(angle));
            legs[i].leg->setLocalRotation(legRest_[i].rotation * glm::angleAxis(yaw, glm::vec3(0, 1, 0)) *
                                          glm::angleAxis(raise, glm::vec3(0, 0, 1)));
        }
        legsSettled_ = walkWeight_ == 0.0f;
    }
    if (body) {
        const float swell = breathAmount * (1.0f - walkWeight_) * 0.5f * (1.0f - std::cos(turn * breath_));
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
