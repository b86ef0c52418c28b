#pragma once
#include "game/freeplay/pointer_input.h"

namespace game {

/// A floating virtual joystick read from the primary pointer: the stick's centre is where the
/// finger went down, its direction the finger's offset over radius (at most length 1); a finger
/// that goes farther drags the centre after it unless the stick is static.
class JoystickInput : public PointerInput {
public:
    /// The most recently constructed joystick input.
    static inline JoystickInput* instance = nullptr;

    JoystickInput(float radius, bool isStatic, bool isResetDirection);
    ~JoystickInput() override;
    JoystickInput(const JoystickInput&) = delete;
    JoystickInput& operator=(const JoystickInput&) = delete;

    /// Down this frame raises OnPointerDown; held (also on the frame it went down) OnPointerUpdate;
    /// up this frame OnPointerUp. The screen's y is turned to point up.
    void Calculate() override;
    void PointerDown(glm::vec3 position);
    void PointerUpdate(glm::vec3 position);
    void PointerUp(glm::vec3 position);

    glm::vec2 JoystickDirection() const { return direction_; }
    glm::vec2 JoystickPosition() const { return position_; }
    glm::vec2 JoystickHandlePosition() const { return handlePosition_; }
    float Radius() const { return radius_; }

private:
    glm::vec2 direction_{0.0f};
    glm::vec2 position_{0.0f};
    glm::vec2 handlePosition_{0.0f};
    bool isStatic_;
    bool isResetDirection_;
    float radius_;
};

} // namespace game
