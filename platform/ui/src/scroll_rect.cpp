#include "platform/ui/scroll_rect.h"

#include "platform/content/content_check.h"
#include "platform/content/fields.h"
#include "platform/content/type_registry.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>

namespace engine {

void ScrollRect::visitFields(Fields& f) {
    f("content", content_)("value", value_);
    requireWithin(value_, 0.0f, 1.0f, "value");
}

void ScrollRect::onCreate() { requireRectTransform(gameObject()); }
void ScrollRect::onEnable() { link(); }
void ScrollRect::onDisable() { unlink(); }

void ScrollRect::setContent(RectTransform* rect) {
    unlink();
    content_ = rect;
    if (isActiveAndEnabled()) link();
}

void ScrollRect::link() {
    RectTransform* rect = content_.get();
    if (!rect) return;
    if (rect->transform().parent() != &transform()) {
        Log::error(fmt::format("{}: ScrollRect content \"{}\" must be a direct child of the scroll view",
                               gameObject().path(), rect->gameObject().path()));
        content_ = nullptr;
        return;
    }
    rect->scroller_ = this;
}

void ScrollRect::unlink() {
    if (RectTransform* rect = content_.get(); rect && rect->scroller_.get() == this) rect->scroller_ = nullptr;
}

void ScrollRect::setValue(float value) { value_ = std::clamp(value, 0.0f, 1.0f); }

float ScrollRect::scrollRange() const {
    const RectTransform* rect = content_.get();
    const RectTransform* viewport = getComponent<RectTransform>();
    if (!rect || !viewport) return 0.0f;
    return std::max(0.0f, rect->size().y * rect->transform().localScale().y - viewport->size().y);
}

float ScrollRect::contentPivotY(glm::vec2 contentSize, glm::vec2 contentPivot, glm::vec2 viewportSize,
                                glm::vec2 viewportPivot) const {
    const float range = std::max(0.0f, contentSize.y - viewportSize.y);
    const float viewportTop = -viewportPivot.y * viewportSize.y;
    const float contentTop = viewportTop - (1.0f - value_) * range;
    return contentTop + contentPivot.y * contentSize.y;
}

// The content follows the finger: moving it up by the whole range takes the value from 1 to 0.
void ScrollRect::onDrag(const PointerEvent& e) {
    const RectTransform* viewport = getComponent<RectTransform>();
    const float range = scrollRange();
    if (!viewport || range <= 0.0f || viewport->screenScale().y == 0.0f) return;
    setValue(value_ + e.delta.y / viewport->screenScale().y / range);
}

SPIDER_COMPONENT(ScrollRect);

} // namespace engine
