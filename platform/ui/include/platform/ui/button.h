#pragma once
#include "platform/content/fields.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/ui/pointer_handler.h"

#include <string>
#include <vector>

namespace engine {

class Graphic;

/// A designer-set call made on click: the action of a component type on the target object.
struct ClickBinding {
    Ref<GameObject> target;
    std::string component; ///< registered type name of a component on target
    std::string action;    ///< registered with SPIDER_CLICK_ACTION
    int argument = 0;      ///< passed to an action registered with SPIDER_CLICK_ACTION_INT
    void visitFields(Fields& f) { f("target", target)("component", component)("action", action)("argument", argument); }
};

/// A pressable widget: a press and release over it clicks, raising onClick and then the
/// designer's clickBindings in order. Its target graphic (its own object's graphic unless set) is
/// tinted normalColor, pressedColor while held, disabledColor while not interactable.
///
/// A button that is not interactable (its flag, its component disabled, or a CanvasGroup above it)
/// still covers its rectangle: a tap on it goes nowhere, it does not fall through to what lies
/// underneath. To let taps through, turn off the graphic's raycastTarget or a CanvasGroup's
/// blocksRaycasts, or deactivate the object.
class Button : public Component, public PointerHandler {
public:
    /// Raised by every button that clicks, before its own onClick: the game's sound listens here,
    /// so every control clicks without a binding of its own.
    static OwnedEvent<Button, const Button&> onAnyClick;

    Event<> onClick;
    /// The name of the clip this button's click plays ("ButtonClick" unless set; empty for none).
    std::string clickSound = "ButtonClick";
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    Ref<Graphic> targetGraphic;
    std::vector<ClickBinding> clickBindings;

    void visitFields(Fields& f) override;
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable);
    /// Interactable flag, enabled and active, and no CanvasGroup above forbidding it.
    bool isInteractable() const;
    /// True between a press on it and the release (or the hand-over of the gesture).
    bool pressed() const { return pressed_; }
    /// The tint of the current state. O(1).
    Color currentTint() const;
    /// Clicks as a tap would, when interactable: onClick, then the bindings.
    void click();

    void onPointerDown(const PointerEvent&) override;
    void onPointerUp(const PointerEvent&) override;
    void onPointerClick(const PointerEvent&) override;
    bool takesDrag() const override { return false; }

private:
    bool interactable_ = true;
    bool pressed_ = false;
    Ref<Graphic> tinted_;
};

} // namespace engine
