/*
 * Fades a whole interface subtree and switches its input on or off. Enabling the component links
 * it to the rectangle on the same object; the layout pass reads it through that link and carries
 * the combined alpha and flags down to the rectangles below. A setter that changes a value only
 * marks the rectangle, so the effect shows after the next pass.
 */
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

namespace {
// Writes v into field and marks the group's rectangle when it is a change.
template <class T>
void assign(CanvasGroup& group, T& field, T v) {
    if (field == v) return;
    field = v;
    if (RectTransform* rect = rectOf(group.gameObject())) rect->markDirty();
}
} // namespace

void CanvasGroup::setAlpha(float v) { assign(*this, alpha_, v); }
void CanvasGroup::setInteractable(bool v) { assign(*this, interactable_, v); }
void CanvasGroup::setBlocksRaycasts(bool v) { assign(*this, blocksRaycasts_, v); }

void CanvasGroup::onCreate() { requireRectTransform(gameObject()); }

void CanvasGroup::onEnable() {
    RectTransform& rect = requireRectTransform(gameObject());
    rect.group_ = this;
    rect.markDirty();
}

void CanvasGroup::onDisable() {
    // Clears the link only while it points here, so another group enabled since on the same object
    // stays linked.
    if (RectTransform* rect = getComponent<RectTransform>(); rect && rect->group_.get() == this) {
        rect->group_ = nullptr;
        rect->markDirty();
    }
}

SPIDER_COMPONENT(CanvasGroup);

} // namespace engine
