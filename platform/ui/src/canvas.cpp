/*
 * Holds a canvas's settings and tells the interface service when they change. Enabling and
 * disabling register and unregister the canvas; in between, the setters go through assign, which
 * reports only real changes, so setting the same value again causes no layout. scaleFactorFor
 * derives the canvas scale from a screen size.
 */
#include "platform/ui/canvas.h"

#include "platform/content/content_check.h"
#include "platform/content/type_registry.h"
#include "platform/engine/engine.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Canvas::visitFields(Fields& f) {
    f("referenceResolution", referenceResolution_)("matchWidthOrHeight", matchWidthOrHeight_);
    f("sortingOrder", sortingOrder_)("renderMode", renderMode_);
    // Negating the whole test also rejects NaN, which fails every comparison.
    if (!(referenceResolution_.x >= 1.0f && referenceResolution_.y >= 1.0f))
        throw ContentError(
            fmt::format("must be at least [1, 1], found [{}, {}]", referenceResolution_.x, referenceResolution_.y))
            .atField("referenceResolution");
    requireWithin(matchWidthOrHeight_, 0.0f, 1.0f, "matchWidthOrHeight");
}

namespace {
// Writes v into field and tells the interface when it is a change.
template <class T>
void assign(Canvas& canvas, T& field, T v, bool reorders = false) {
    if (field == v) return;
    field = v;
    if (!canvas.isActiveAndEnabled()) return; // enabling it lays out every canvas anyway
    if (UiSystem* system = current().findService<UiSystem>()) system->canvasChanged(canvas, reorders);
}
} // namespace

void Canvas::setReferenceResolution(glm::vec2 v) { assign(*this, referenceResolution_, v); }
void Canvas::setMatchWidthOrHeight(float v) { assign(*this, matchWidthOrHeight_, v); }
void Canvas::setSortingOrder(int v) { assign(*this, sortingOrder_, v, true); }
void Canvas::setRenderMode(CanvasRenderMode v) { assign(*this, renderMode_, v); }

void Canvas::onCreate() { requireRectTransform(gameObject()); }
void Canvas::onEnable() { ui().addCanvas(*this); }
void Canvas::onDisable() {
    if (UiSystem* system = current().findService<UiSystem>()) system->removeCanvas(*this);
}

// Blends the two ratios as logarithms, so doubling and halving cancel out: reference 1000x1000 on
// a 2000x500 screen gives 1 and -1, and a match of 0.5 yields 2^0 = 1, where a plain average of 2
// and 0.5 would give 1.25.
float Canvas::scaleFactorFor(glm::ivec2 screenSize) const {
    // At least one pixel per axis keeps the logarithms finite for a zero-sized screen.
    const glm::vec2 screen = glm::max(glm::vec2(screenSize), glm::vec2(1.0f));
    const glm::vec2 reference = glm::max(referenceResolution_, glm::vec2(1.0f));
    const float byWidth = std::log2(screen.x / reference.x);
    const float byHeight = std::log2(screen.y / reference.y);
    return std::exp2(byWidth + (byHeight - byWidth) * std::clamp(matchWidthOrHeight_, 0.0f, 1.0f));
}

SPIDER_COMPONENT(Canvas);

} // namespace engine
