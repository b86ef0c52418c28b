#pragma once
#include "platform/engine/component.h"
#include "platform/ui/pointer_handler.h"

namespace engine {

class RectTransform;

/// A vertical scroll view: its own rectangle is the viewport, content is a direct child taller
/// than it. value() is the vertical scrollbar value: 1 shows the top of the content, 0 the
/// bottom. Dragging moves the content with the finger (no overscroll); let go while moving and,
/// with inertia, the list flings on at the finger's speed, slowing by decelerationRate each second
/// until it stops or reaches an end, as a phone list does. A new press catches it. The interface
/// pass places the content from the value, so code sets the value, not the content's position.
class ScrollRect : public Component, public PointerHandler {
public:
    /// A released drag flings on.
    bool inertia = true;
    /// The part of its speed a fling keeps after one second (0..1).
    float decelerationRate = 0.135f;

    void visitFields(Fields& f) override;
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    /// Moves a fling on by this frame's real time. O(1).
    void onUpdate() override;

    RectTransform* content() const { return content_.get(); }
    /// Makes rect (a direct child of the scroll view, or nullptr) the scrolled content; an error
    /// line and no content when it is not a direct child.
    void setContent(RectTransform* rect);
    float value() const { return value_; }
    /// Sets the scrollbar value, clamped to 0..1, and stops a fling; the content moves on the next
    /// interface pass.
    void setValue(float value);
    /// The fling's speed in scrollbar values a second (0 at rest or while a finger holds it).
    float velocity() const { return velocity_; }
    /// How far the content can move, in the viewport's units: content height minus viewport
    /// height, 0 when it all fits (as of the last interface pass).
    float scrollRange() const;

    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;

private:
    friend class UiSystem;
    /// Local y of the content's pivot that shows the current value.
    float contentPivotY(glm::vec2 contentSize, glm::vec2 contentPivot, glm::vec2 viewportSize,
                        glm::vec2 viewportPivot) const;
    void link();
    void unlink();
    void moveTo(float value);
    Ref<RectTransform> content_;
    float value_ = 1.0f;
    float velocity_ = 0.0f;
    bool held_ = false;
    // Real time of the last move under the finger: a finger that rested before letting go flings nothing.
    double lastMove_ = 0.0;
};

} // namespace engine
