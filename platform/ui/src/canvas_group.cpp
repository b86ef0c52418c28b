#include "platform/ui/canvas_group.h"

#include "platform/content/content_check.h"
#include "platform/content/fields.h"
#include "platform/content/type_registry.h"
#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"

namespace engine {

void CanvasGroup::visitFields(Fields& f) {
    f("alpha", alpha)("interactable", interactable)("blocksRaycasts", blocksRaycasts);
    requireWithin(alpha, 0.0f, 1.0f, "alpha");
}

void CanvasGroup::onCreate() { requireRectTransform(gameObject()); }

void CanvasGroup::onEnable() { requireRectTransform(gameObject()).group_ = this; }

void CanvasGroup::onDisable() {
    if (RectTransform* rect = getComponent<RectTransform>(); rect && rect->group_.get() == this) rect->group_ = nullptr;
}

SPIDER_COMPONENT(CanvasGroup);

} // namespace engine
