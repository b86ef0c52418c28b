/*
 * Copies the stick's state to the widget each frame in the late update, and hides the widget when
 * the stick, control or a held pointer is lacking.
 */
#include "game/freeplay/joystick_view.h"

namespace game {

SPIDER_COMPONENT(JoystickView);

void JoystickView::onLateUpdate() {
    engine::Joystick* widget = joystick.get();
    if (!widget) return;
    const FreePlay* behaviour = freePlay.get();
    const JoystickInput* stick = behaviour ? behaviour->joyStickInput.get() : nullptr;
    const engine::Input& in = engine::input();
    if (!stick || !behaviour->CanControl() || !in.pointerHeld()) {
        if (widget->shown()) widget->hide();
        return;
    }
    // The stick reads y up; the screen's y points down.
    const glm::vec2 centre = stick->JoystickPosition(), handle = stick->JoystickHandlePosition();
    // The centre is a point, so its y is subtracted from the height; the handle is an offset, so
    // only its sign changes.
    widget->show({centre.x, static_cast<float>(in.screenSize().y) - centre.y}, {handle.x, -handle.y});
}

} // namespace game
