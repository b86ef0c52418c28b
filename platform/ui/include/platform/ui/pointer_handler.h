#pragma once
#include <glm/glm.hpp>

namespace engine {

/// One pointer event as a widget receives it. Positions are screen pixels, origin top left, y down.
struct PointerEvent {
    glm::vec2 position{0.0f};      ///< where the pointer is now
    glm::vec2 delta{0.0f};         ///< movement since the last event of this gesture
    glm::vec2 pressPosition{0.0f}; ///< where the pointer went down
};

/// Mixed into a component on a widget object to receive the pointer gestures that start on it
/// (class SteeringPanel : public Component, public PointerHandler). The router finds the first
/// object, from the widget hit upwards, with an enabled handler; every enabled handler on that
/// object gets the calls, through guardedCall.
///
/// A gesture: onPointerDown, then onDrag for every move while held, then onPointerUp, and
/// onPointerClick when the pointer went up over the same object it went down on. When the
/// pressed object takes no drags (a button) and an object above it does (a scroll view), a move
/// of dragThreshold pixels hands the gesture over: the pressed object gets onPointerUp at once
/// and no click, the dragging object gets onDrag (the first with the whole way from the press)
/// and the final onPointerUp.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    virtual void onPointerClick(const PointerEvent&) {}
    /// False for handlers that leave drags to an object above them (buttons).
    virtual bool takesDrag() const { return true; }
};

} // namespace engine
