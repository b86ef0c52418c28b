/*
 * Turns a joystick's direction into walking and turning of the spider's body. DoUpdate refreshes
 * the stick every frame, and the fixed step reads its direction for velocity, heading and
 * animation. Init has to run first, because the fixed step uses the joystick without a check.
 */
#include "game/freeplay/free_play.h"

#include "game/core/game_dev_behaviour.h"

#include <glm/gtc/quaternion.hpp>

namespace game {

SPIDER_DATA_ASSET(FreePlay);

namespace {
bool deflected(glm::vec2 direction) { return glm::length(direction) > 0.0f; }
} // namespace

void FreePlay::Init() {
    SpiderBehaviour::Init();
    joyStickInput = std::make_unique<JoystickInput>(120.0f, false, true);
    forwardSpeed = 13.0f;
    rotationSpeed = 15.0f;
}

void FreePlay::DoUpdate() {
    if (joyStickInput) joyStickInput->Calculate();
}

void FreePlay::DoFixedUpdate() {
    if (!CanControl()) {
        // Clears only the recorded value; the body's own velocity is left alone.
        currentVelocity = glm::vec3(0.0f);
        return;
    }
    // Moves before turning, so a step walks along the heading it started with.
    Movement();
    Rotation();
    UpdateAnimator();
}

void FreePlay::Movement() {
    engine::Rigidbody* body = behaviour->Rigidbody();
    if (!body) return;
    const glm::vec2 stick = joyStickInput->JoystickDirection();
    glm::vec3 velocity = deflected(stick) ? behaviour->transform().forward() * forwardSpeed : glm::vec3(0.0f);
    // Keeps the body's vertical speed, so a fall goes on while walking.
    velocity.y = body->velocity().y;
    currentVelocity = velocity;
    body->setVelocity(velocity);
}

void FreePlay::Rotation() {
    const glm::vec2 stick = joyStickInput->JoystickDirection();
    if (!deflected(stick)) return;
    // Stick (0, 1) gives 0, (1, 0) gives 90 and (0, -1) gives 180.
    currentRotation = glm::degrees(std::atan2(stick.x, stick.y));
    // The free-play camera looks down -Z, the way a spider faces unturned: up the screen is a
    // heading of 0, and a heading h turns forward toward +X (screen right) at 90.
    const glm::quat wanted = glm::angleAxis(glm::radians(-currentRotation), glm::vec3(0, 1, 0));
    engine::Transform& t = behaviour->transform();
    // At a 0.02 s step, a rotationSpeed of 15 covers 0.3 of the remaining turn.
    const float factor = std::min(1.0f, rotationSpeed * engine::time().fixedDeltaTime);
    t.setRotation(glm::slerp(t.rotation(), wanted, factor));
}

void FreePlay::UpdateAnimator() {
    engine::Animator* animator = behaviour->Animator();
    if (!animator) return;
    animator->setTrigger(deflected(joyStickInput->JoystickDirection()) ? "Walk" : "Idle");
}

} // namespace game
