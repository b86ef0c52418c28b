/*
 * Ties a drawable component to the rectangle on its object. Enabling claims the rectangle's single
 * graphic slot, disabling gives it up, and both tell the interface system that its draw list may
 * be out of date.
 */
#include "platform/ui/graphic.h"

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace engine {

void Graphic::visitFields(Fields& f) { f("color", color)("raycastTarget", raycastTarget); }

void Graphic::onCreate() { rect_ = &requireRectTransform(gameObject()); }

void Graphic::onEnable() {
    RectTransform& rect = rectTransform();
    // An active graphic keeps the slot and the latecomer is only logged; a disabled one is
    // replaced.
    if (Graphic* other = rect.graphic_.get(); other && other != this && other->isActiveAndEnabled())
        Log::error(fmt::format("{}: an object draws one graphic; this {} is ignored", gameObject().path(), typeName()));
    else rect.graphic_ = this;
    ui().structureChanged(rect);
}

void Graphic::onDisable() {
    RectTransform* rect = rect_.get();
    if (rect && rect->graphic_.get() == this) rect->graphic_ = nullptr;
    if (UiSystem* system = current().findService<UiSystem>(); system && rect) system->structureChanged(*rect);
}

RectTransform& Graphic::rectTransform() const {
    if (RectTransform* rect = live(rect_)) return *rect;
    return requireRectTransform(gameObject());
}

Color Graphic::displayColor() const {
    Color c = color;
    // Tint and group opacity multiply: alpha 0.8 with a tint alpha of 0.5 and a group alpha of 0.5
    // is drawn at 0.2. The group part is the one stored by the last layout.
    if (const Button* button = live(tintedBy_)) {
        const Color tint = button->currentTint();
        c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
    }
    if (const RectTransform* rect = live(rect_)) c.a *= rect->groupAlpha();
    return c;
}

} // namespace engine
