/*
 * Turns pointer gestures on a widget into clicks and a tint colour. Pointer down and up only
 * change the pressed state, from which currentTint picks a colour when asked, while a pointer
 * click runs click(). That raises the event shared by all buttons, then this button's own, then
 * runs the bindings in list order. Press, tint and click all ask isInteractable, so a disabled
 * button or group stops them alike.
 */
#include "platform/ui/button.h"

#include "platform/content/type_registry.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/ui/click_actions.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace engine {

OwnedEvent<Button, const Button&> Button::onAnyClick;

void Button::visitFields(Fields& f) {
    f("interactable", interactable_)("normalColor", normalColor)("pressedColor", pressedColor);
    f("disabledColor", disabledColor)("targetGraphic", targetGraphic)("clickBindings", clickBindings);
    f("clickSound", clickSound);
}

void Button::onCreate() {
    requireRectTransform(gameObject());
    // A binding without a matching action is only logged here and stays in the list; click() looks
    // it up again.
    for (std::size_t i = 0; i < clickBindings.size(); ++i)
        if (!ClickActions::exists(clickBindings[i].component, clickBindings[i].action))
            Log::error(fmt::format("{}: Button clickBindings[{}]: no click action \"{}\" of \"{}\"",
                                   gameObject().path(), i, clickBindings[i].action, clickBindings[i].component));
}

void Button::onEnable() {
    Graphic* target = targetGraphic ? targetGraphic.get() : getComponent<Graphic>();
    if (target) target->tintedBy_ = this;
    tinted_ = target;
}

void Button::onDisable() {
    // Releases the graphic claimed in onEnable, even if targetGraphic has changed since, and only
    // while this button still holds it, so another button's later claim survives.
    if (Graphic* target = tinted_.get(); target && target->tintedBy_.get() == this) target->tintedBy_ = nullptr;
    tinted_ = nullptr;
    pressed_ = false;
}

void Button::setInteractable(bool interactable) {
    interactable_ = interactable;
    // Otherwise a button switched off and on again during a press would still show as pressed.
    if (!interactable) pressed_ = false;
}

bool Button::isInteractable() const {
    if (!interactable_ || !isActiveAndEnabled()) return false;
    const RectTransform* rect = getComponent<RectTransform>();
    // Without a rectangle there is no group to ask, so the button's own state decides.
    return !rect || rect->groupInteractable();
}

Color Button::currentTint() const {
    if (!isInteractable()) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

void Button::click() {
    // Asked again here because the button can be switched off between press and release.
    if (!isInteractable()) return;
    // A click sound that fails must not stop the click itself.
    guardedCall(this, "onAnyClick", [&] { onAnyClick.raise(*this); });
    onClick.raise();
    for (std::size_t i = 0; i < clickBindings.size(); ++i) {
        const ClickBinding& binding = clickBindings[i];
        GameObject* target = binding.target.get();
        Component* receiver = nullptr;
        if (target)
            for (const auto& c : target->components())
                if (!c->isDestroying() && binding.component == c->typeName()) {
                    receiver = c.get();
                    break;
                }
        ClickActions::Action action = ClickActions::find(binding.component, binding.action);
        ClickActions::IntAction intAction = ClickActions::findTakingInt(binding.component, binding.action);
        if (!receiver || (!action && !intAction)) {
            Log::error(fmt::format("{}: Button clickBindings[{}]: {}", gameObject().path(), i,
                                   !target     ? "the target object is gone"
                                   : !receiver ? "the target has no " + binding.component
                                               : "no click action \"" + binding.action + "\""));
            // A broken binding is skipped; those after it still run.
            continue;
        }
        guardedCall(receiver, binding.action.c_str(), [&] {
            // When both forms exist under the name, the one without an argument wins and
            // binding.argument is ignored.
            if (action) action(*receiver);
            else intAction(*receiver, binding.argument);
        });
    }
}

void Button::onPointerDown(const PointerEvent&) { pressed_ = isInteractable(); }
void Button::onPointerUp(const PointerEvent&) { pressed_ = false; }
void Button::onPointerClick(const PointerEvent&) { click(); }

SPIDER_COMPONENT(Button);

} // namespace engine
