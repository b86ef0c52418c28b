/*
 * Ties a label to the interface system: it checks its fields, requires a rect transform on
 * creation, queues itself each time it is enabled and lays out its rectangle on request.
 */
#include "platform/ui/world_label.h"

#include "platform/content/content_check.h"
#include "platform/content/type_registry.h"
#include "platform/engine/engine.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace engine {

void WorldLabel::visitFields(Fields& f) {
    f("offset", offset)("maxScreenHeight", maxScreenHeight);
    requireWithin(maxScreenHeight, 0.0f, 1.0f, "maxScreenHeight");
}

void WorldLabel::onCreate() { requireRectTransform(gameObject()); }

void WorldLabel::onEnable() { ui().queueLabel(*this); }

void WorldLabel::relayout() {
    // Without a rectangle this does nothing.
    if (RectTransform* rect = rectOf(gameObject())) ui().layoutLabel(*rect);
}

SPIDER_COMPONENT(WorldLabel);

} // namespace engine
