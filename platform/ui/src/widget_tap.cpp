/*
 * Turns an object's name into a press and release queued at the centre of its on-screen rectangle,
 * and gives up with a logged error when no such point can be found.
 */
#include "platform/ui/widget_tap.h"

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace engine {

std::optional<glm::vec2> widgetScreenPoint(GameObject& object) {
    if (!object.activeInHierarchy() || object.isDestroying()) return std::nullopt;
    RectTransform* rect = object.getComponent<RectTransform>();
    // The chain is laid out before onScreen and screenRect are asked, and a false result there
    // ends the search.
    if (!rect || !rect->isActiveAndEnabled() || !ui().layoutChain(*rect) || !rect->onScreen()) return std::nullopt;
    const Canvas* canvas = rect->canvas();
    if (!canvas || !canvas->isActiveAndEnabled()) return std::nullopt;
    return rect->screenRect().center();
}

bool tapWidget(std::string_view objectName) {
    GameObject* object = current().find(objectName);
    std::optional<glm::vec2> at = object ? widgetScreenPoint(*object) : std::nullopt;
    if (!at) {
        Log::error(fmt::format("tap: no interface widget on an active object named \"{}\"", objectName));
        return false;
    }
    // True means the tap was queued, press before release, not that a widget has handled it.
    input().queuePointerDown(*at);
    input().queuePointerUp();
    return true;
}

} // namespace engine
