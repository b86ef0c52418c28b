/*
 * Turns pointer polling into a stick direction. Calculate raises the three events, and the
 * constructor has subscribed this object's own handlers to them, so outside listeners and the
 * stick see the same positions. On the frame of a press, down is raised before update, so the
 * offset is measured from the new centre.
 */
#include "game/freeplay/joystick_input.h"

namespace game {

namespace {
// Vectors this short have no direction.
glm::vec2 unit(glm::vec2 v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : glm::vec2(0.0f);
}
} // namespace

JoystickInput::JoystickInput(float radius, bool isStatic, bool isResetDirection)
    : isStatic_(isStatic), isResetDirection_(isResetDirection), radius_(radius) {
    instance = this;
    OnPointerDown.add([this](glm::vec3 p) { PointerDown(p); });
    OnPointerUpdate.add([this](glm::vec3 p) { PointerUpdate(p); });
    OnPointerUp.add([this](glm::vec3 p) { PointerUp(p); });
}

JoystickInput::~JoystickInput() {
    // Destroying an older stick must not unregister a newer one.
    if (instance == this) instance = nullptr;
}

void JoystickInput::Calculate() {
    const engine::Input& in = engine::input();
    const glm::vec2 screen = in.pointerPosition();
    const glm::vec3 p(screen.x, static_cast<float>(in.screenSize().y) - screen.y, 0.0f);
    if (in.pointerDown()) OnPointerDown.raise(p);
    if (in.pointerHeld() || in.pointerDown()) OnPointerUpdate.raise(p);
    if (in.pointerUp()) OnPointerUp.raise(p);
}

void JoystickInput::PointerDown(glm::vec3 position) {
    const glm::vec2 p(position);
    if (!isResetDirection_) {
        position_ = p - direction_ * radius_;
        handlePosition_ = p;
        return;
    }
    if (glm::dot(direction_, direction_) < 1e-10f) {
        position_ = handlePosition_ = p;
        return;
    }
    // A release that was never seen leaves a direction: keep a hint of it.
    direction_ = unit(direction_) * 0.05f;
    position_ = handlePosition_ = p - direction_;
}

void JoystickInput::PointerUpdate(glm::vec3 position) {
    const glm::vec2 p(position);
    direction_ = (p - position_) / radius_;
    if (glm::length(direction_) > 1.0f) {
        // Radius 100 and a finger 150 to the right: the centre moves 50 to the right, leaving the
        // finger exactly one radius away.
        if (!isStatic_) position_ += unit(direction_) * (glm::length(p - position_) - radius_);
        direction_ = unit(direction_);
    }
    // An offset from the centre, at most radius long, not a screen point.
    handlePosition_ = direction_ * radius_;
}

void JoystickInput::PointerUp(glm::vec3) { direction_ = glm::vec2(0.0f); }

} // namespace game
