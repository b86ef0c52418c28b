/*
 * Scrolls a child rectangle vertically inside its viewport. The position is a value from 1, the
 * top of the content, to 0, its bottom; drags, flings and setValue move that value and mark the
 * content, and the next layout pass calls contentPivotY to place it. The pass finds this component
 * through a link on the content, which is set while the component is enabled.
 */
#include "platform/ui/scroll_rect.h"

#include "platform/content/content_check.h"
#include "platform/content/fields.h"
#include "platform/content/type_registry.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ScrollRect::visitFields(Fields& f) {
    f("content", content_)("value", value_)("inertia", inertia)("decelerationRate", decelerationRate);
    requireWithin(value_, 0.0f, 1.0f, "value");
    requireWithin(decelerationRate, 0.0f, 1.0f, "decelerationRate");
}

void ScrollRect::onCreate() { requireRectTransform(gameObject()); }
void ScrollRect::onEnable() { link(); }
void ScrollRect::onDisable() {
    unlink();
    velocity_ = 0.0f;
    held_ = false;
}

void ScrollRect::setContent(RectTransform* rect) {
    unlink();
    content_ = rect;
    if (isActiveAndEnabled()) link();
}

void ScrollRect::link() {
    RectTransform* rect = content_.get();
    if (!rect) return;
    // The layout pass uses the scroller only when it sits on the content's parent, so deeper
    // content would never move.
    if (rect->transform().parent() != &transform()) {
        Log::error(fmt::format("{}: ScrollRect content \"{}\" must be a direct child of the scroll view",
                               gameObject().path(), rect->gameObject().path()));
        content_ = nullptr;
        return;
    }
    rect->scroller_ = this;
    rect->markDirty();
}

void ScrollRect::unlink() {
    // Content that another scroll view has linked since is left alone.
    if (RectTransform* rect = content_.get(); rect && rect->scroller_.get() == this) {
        rect->scroller_ = nullptr;
        rect->markDirty();
    }
}

// The pass places the content from the value.
void ScrollRect::moveTo(float value) {
    if (value == value_) return;
    value_ = value;
    if (RectTransform* rect = content_.get()) rect->markDirty();
}

void ScrollRect::setValue(float value) {
    moveTo(std::clamp(value, 0.0f, 1.0f));
    velocity_ = 0.0f;
}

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
    // Larger y is lower, so scrolling down moves the content to smaller y. With a viewport 400
    // high and pivot 0, content 1000 high and value 0.25, the range is 600 and the content's top
    // lies at -450; a content pivot of 0.5 gives 50.
    const float contentTop = viewportTop - (1.0f - value_) * range;
    return contentTop + contentPivot.y * contentSize.y;
}

void ScrollRect::onPointerDown(const PointerEvent&) {
    held_ = true;
    velocity_ = 0.0f;
}

// The content follows the finger: moving it up by the whole range takes the value from 1 to 0.
// The fling's speed is the finger's, smoothed over the last moves.
void ScrollRect::onDrag(const PointerEvent& e) {
    const TimeState& clock = time();
    if (!held_) { // a drag handed over from a card below: the gesture starts here
        held_ = true;
        velocity_ = 0.0f;
    }
    // Noted before the early return, since onPointerUp measures the finger's rest from it.
    lastMove_ = clock.unscaledTime;
    const RectTransform* viewport = getComponent<RectTransform>();
    const float range = scrollRange();
    if (!viewport || range <= 0.0f || viewport->screenScale().y == 0.0f) return;
    const float before = value_;
    // Pixels become viewport units, then a share of the range: 60 pixels upwards at scale 2 over a
    // range of 600 lowers the value by 0.05.
    moveTo(std::clamp(value_ + e.delta.y / viewport->screenScale().y / range, 0.0f, 1.0f));
    // Averages the old speed with this move's, so a steady speed of 1 is approached as 0.5, 0.75,
    // 0.875. The clamped change is used, so pushing against an end lets the speed fade.
    if (clock.unscaledDeltaTime > 0.0f) velocity_ = 0.5f * (velocity_ + (value_ - before) / clock.unscaledDeltaTime);
}

void ScrollRect::onPointerUp(const PointerEvent&) {
    held_ = false;
    constexpr double restBeforeRelease = 0.1;
    // No drag arrives while the finger rests, so the old speed would otherwise still launch a
    // fling.
    if (!inertia || time().unscaledTime - lastMove_ > restBeforeRelease) velocity_ = 0.0f;
}

void ScrollRect::onUpdate() {
    if (held_ || velocity_ == 0.0f) return;
    const float dt = time().unscaledDeltaTime;
    const float moved = value_ + velocity_ * dt;
    // Raising the rate to the elapsed time makes the slowdown independent of frame rate: a rate of
    // 0.25 leaves half the speed after half a second.
    velocity_ *= std::pow(decelerationRate, dt);
    const float range = scrollRange();
    constexpr float slowest = 1.0f; // viewport units a second
    // Speed is in values a second, so it is multiplied by the range to compare it in viewport
    // units. A range of 0 also ends the fling.
    if (moved <= 0.0f || moved >= 1.0f || std::abs(velocity_) * range < slowest) velocity_ = 0.0f;
    moveTo(std::clamp(moved, 0.0f, 1.0f));
}

SPIDER_COMPONENT(ScrollRect);

} // namespace engine
