/*
 * Turns the engine's start, update and fixed-step callbacks into events, and finds the collider,
 * body and animator on first request.
 */
#include "game/core/game_dev_behaviour.h"

namespace game {

engine::Collider* GameDevBehaviour::Collider() {
    if (!collider_) collider_ = getComponent<engine::Collider>();
    return collider_.get();
}

engine::Rigidbody* GameDevBehaviour::Rigidbody() {
    if (!rigidbody_) rigidbody_ = getComponent<engine::Rigidbody>();
    return rigidbody_.get();
}

// While no animator is found the cache stays empty, so each call searches the object and its
// children again.
engine::Animator* GameDevBehaviour::Animator() {
    if (!animator_) animator_ = gameObject().getComponentInChildren<engine::Animator>(true);
    return animator_.get();
}

void GameDevBehaviour::onStart() {
    if (!OnInit.empty()) OnInit.raise();
}
void GameDevBehaviour::onUpdate() {
    if (!OnUpdate.empty()) OnUpdate.raise();
}
void GameDevBehaviour::onFixedStep() {
    if (!OnFixedUpdate.empty()) OnFixedUpdate.raise();
}

} // namespace game
