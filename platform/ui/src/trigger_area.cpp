/*
 * Gives an object a screen-space box that the interface system tests for overlaps while the
 * component is enabled. The box is computed on each request from the rectangle's last layout.
 */
#include "platform/ui/trigger_area.h"

#include "platform/content/content_check.h"
#include "platform/content/fields.h"
#include "platform/content/type_registry.h"
#include "platform/engine/engine.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace engine {

void TriggerArea::visitFields(Fields& f) {
    f("size", size)("offset", offset);
    if (!(size.x >= 0.0f && size.y >= 0.0f))
        throw ContentError(fmt::format("must not be negative, found [{}, {}]", size.x, size.y)).atField("size");
}

void TriggerArea::onCreate() { requireRectTransform(gameObject()); }
void TriggerArea::onEnable() { ui().addArea(*this); }
void TriggerArea::onDisable() {
    if (UiSystem* system = current().findService<UiSystem>()) system->removeArea(*this);
}

Rect TriggerArea::screenBox() const {
    const RectTransform* rect = getComponent<RectTransform>();
    if (!rect) return {};
    // A mirrored rectangle has a negative scale, which would swap the box's corners.
    const glm::vec2 scale = glm::abs(rect->screenScale());
    // A side of 0 takes the rectangle's own: size [0, 40] on a rectangle 100 wide at scale 2 gives
    // 200 by 80 pixels.
    const glm::vec2 half =
        0.5f * scale * glm::vec2(size.x > 0.0f ? size.x : rect->size().x, size.y > 0.0f ? size.y : rect->size().y);
    const glm::vec2 centre = rect->screenRect().center() + offset * scale;
    return {centre - half, centre + half};
}

SPIDER_COMPONENT(TriggerArea);

} // namespace engine
