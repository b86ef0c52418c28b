#pragma once
#include "platform/engine/component.h"
#include "platform/ui/pointer_handler.h"

namespace engine {

class RectTransform;

/// A vertical scroll view: its own rectangle is the viewport, content is a direct child taller
/// than it. value() is the vertical scrollbar value: 1 shows the top of the content, 0 the
/// bottom. Dragging moves the content with the finger (no inertia, no overscroll); the interface
/// pass places the content from the value, so code sets the value, not the content's position.
class ScrollRect : public Component, public PointerHandler {
public:
    void visitFields(Fields& f) override;
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    RectTransform* content() const { return content_.get(); }
    /// Makes rect (a direct child of the scroll view, or nullptr) the scrolled content; an error
    /// line and no content when it is not a direct child.
    void setContent(RectTransform* rect);
    float value() const { return value_; }
    /// Sets the scrollbar value, clamped to 0..1; the content moves on the next interface pass.
    void setValue(float value);
    /// How far the content can move, in the viewport's units: content height minus viewport
    /// height, 0 when it all fits (as of the last interface pass).
    float scrollRange() const;

    void onDrag(const PointerEvent& e) override;

private:
    friend class UiSystem;
    /// Local y of the content's pivot that shows the current value.
    float contentPivotY(glm::vec2 contentSize, glm::vec2 contentPivot, glm::vec2 viewportSize,
                        glm::vec2 viewportPivot) const;
    void link();
    void unlink();
    Ref<RectTransform> content_;
    float value_ = 1.0f;
};

} // namespace engine
