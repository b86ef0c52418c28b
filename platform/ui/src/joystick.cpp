#include "platform/ui/joystick.h"

#include "platform/content/type_registry.h"
#include "platform/engine/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace engine {

SPIDER_COMPONENT(Joystick);

void Joystick::onCreate() {
    requireRectTransform(gameObject());
    hide();
    told_ = false;
}

// Rings set after creation (by code) start hidden too.
void Joystick::onStart() {
    if (!told_) hide();
}

void Joystick::show(glm::vec2 centre, glm::vec2 knobOffset) {
    RectTransform* area = live(ring) ? getComponent<RectTransform>() : nullptr;
    if (!area) return;
    told_ = true;
    // Pixels per canvas unit: the last pass's, or the canvas's own before the first pass.
    glm::vec2 scale = glm::abs(area->screenScale());
    if (!(scale.x > 0.0f && scale.y > 0.0f)) {
        const Canvas* canvas = gameObject().getComponentInParent<Canvas>();
        scale = glm::vec2(canvas ? canvas->scaleFactorFor(current().input().screenSize()) : 1.0f);
    }
    ring->gameObject().setActive(true);
    ring->setAnchoredPosition((centre - area->screenRect().min) / scale);
    if (RectTransform* k = live(knob)) k->setAnchoredPosition(knobOffset / scale);
}

void Joystick::hide() {
    told_ = true;
    if (RectTransform* r = live(ring)) r->gameObject().setActive(false);
}

bool Joystick::shown() const {
    const RectTransform* r = live(ring);
    return r && r->gameObject().activeSelf();
}

} // namespace engine
