#pragma once
#include "platform/engine.h"

#include <glm/glm.hpp>

namespace game {

/// A reader of the primary pointer that turns it into three events, each carrying the pointer's
/// position (pixels, origin bottom left, y up, as the joystick's directions read).
class PointerInput {
public:
    virtual ~PointerInput() = default;
    engine::Event<glm::vec3> OnPointerDown;
    engine::Event<glm::vec3> OnPointerUpdate;
    engine::Event<glm::vec3> OnPointerUp;

    /// Polls the pointer once and raises what happened this frame.
    virtual void Calculate() = 0;
};

} // namespace game
