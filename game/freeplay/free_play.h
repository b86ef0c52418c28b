#pragma once
#include "game/freeplay/joystick_input.h"
#include "game/player/spider_behaviour.h"

#include <memory>

namespace game {

/// The spider's free-play movement (slot 1 of the controller): a floating joystick turns the
/// spider toward the stick's direction, and while the stick is deflected at all it walks forward
/// at forwardSpeed through its physics body. The joystick is read every frame, in control or not.
class FreePlay : public SpiderBehaviour {
public:
    /// The joystick of the scene now playing, made in Init.
    std::unique_ptr<JoystickInput> joyStickInput;
    /// The last heading from the stick in degrees: 0 up the screen (world -Z), 90 right (+X).
    float currentRotation = 0.0f;
    /// The velocity last given to the body.
    glm::vec3 currentVelocity{0.0f};

    /// No control; a fresh joystick (radius 120 px, floating, reset on press); speed 13, turn 15.
    void Init() override;
    void DoUpdate() override;
    void DoFixedUpdate() override;

private:
    void Movement();
    void Rotation();
    void UpdateAnimator();
};

} // namespace game
