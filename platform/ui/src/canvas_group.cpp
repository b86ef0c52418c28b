#include "platform/ui/canvas_group.h"

#include "platform/content/content_check.h"
#include "platform/content/fields.h"
#include "platform/content/type_registry.h"
#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"

namespace engine {

void CanvasGroup::visitFields(Fields& f) {
    f("alpha", alpha_)("interactable", interactable_)("blocksRaycasts", blocksRaycasts_);
    requireWithin(alpha_, 0.0f, 1.0f, "alpha");
}

void CanvasGroup::setAlpha(float v) { alpha_ = v; }
void CanvasGroup::setInteractable(bool v) { interactable_ = v; }
void CanvasGroup::setBlocksRaycasts(bool v) { blocksRaycasts_ = v; }

void CanvasGroup::onCreate() { requireRectTransform(gameObject()); }

void CanvasGroup::onEnable() { requireRectTransform(gameObject()).group_ = this; }

void CanvasGroup::onDisable() {
    if (RectTransform* rect = getComponent<RectTransform>(); rect && rect->group_.get() == this) rect->group_ = nullptr;
}

SPIDER_COMPONENT(CanvasGroup);

} // namespace engine
