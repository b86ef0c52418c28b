/*
 * Keeps the arrow just above the player and turns it smoothly toward a target. SetIndicatorTarget
 * starts this, onUpdate carries it on, and ResetIndicator ends it and tells the listeners that a
 * new target is wanted.
 */
#include "game/freeplay/arrow_indicator_3d.h"

#include <glm/gtc/quaternion.hpp>

namespace game {

SPIDER_COMPONENT(ArrowIndicator3D);

engine::OwnedEvent<ArrowIndicator3D> ArrowIndicator3D::OnArrowStateCheck;

void ArrowIndicator3D::visitFields(engine::Fields& f) {
    f("player", player)("target", target)("tweenerArrow", tweenerArrow)("mainCamera", mainCamera);
    f("offsetDistance", offsetDistance)("disableDistance", disableDistance);
}

void ArrowIndicator3D::onDestroy() { OnArrowStateCheck.clear(); }

void ArrowIndicator3D::ShowModel(bool show) {
    if (engine::Transform* model = tweenerArrow.get()) model->gameObject().setActive(show);
}

void ArrowIndicator3D::SetIndicatorTarget(engine::Transform& t) {
    canFollow = true;
    target = &t;
    ShowModel(true);
}

void ArrowIndicator3D::ResetIndicator() {
    target = nullptr;
    canFollow = false;
    ShowModel(false);
    // Raised last, so a listener that sets a new target at once does not have it wiped by the
    // lines above.
    OnArrowStateCheck.raise();
}

void ArrowIndicator3D::onUpdate() {
    if (!canFollow) return;
    if (!player || !target || !mainCamera) {
        engine::Log::error("Player, target, or camera not assigned.");
        return;
    }
    SetPositionOnPlayer();
    FollowArrowAndOrient();
    // Measured between the two origins, without offsetDistance; at exactly disableDistance the
    // model shows.
    ShowModel(glm::distance(player->position(), target->position()) >= disableDistance);
}

void ArrowIndicator3D::SetPositionOnPlayer() { transform().setPosition(player->position()); }

void ArrowIndicator3D::FollowArrowAndOrient() {
    const glm::vec3 up(0, 1, 0);
    const glm::vec3 from = player->position();
    const glm::vec3 aim = target->position() + up * offsetDistance;
    // A zero-length direction cannot be normalized, so the old rotation stays.
    if (glm::length(aim - from) > 1e-5f) {
        const glm::quat wanted = glm::quatLookAt(glm::normalize(aim - from), up);
        // At 0.02 s a frame the arrow covers a tenth of the remaining turn; the cap stops it
        // overshooting on frames longer than 0.2 s.
        const float factor = std::min(1.0f, 5.0f * engine::time().deltaTime);
        transform().setRotation(glm::slerp(transform().rotation(), wanted, factor));
    }
    transform().setPosition(from + 0.5f * up);
}

} // namespace game
