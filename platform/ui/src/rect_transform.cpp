#include "platform/ui/rect_transform.h"

#include "platform/content/fields.h"
#include "platform/content/type_registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_system.h"

#include <typeinfo>

namespace engine {

void RectTransform::visitFields(Fields& f) {
    f("anchorMin", anchorMin_)("anchorMax", anchorMax_)("pivot", pivot_)("sizeDelta", sizeDelta_);
    f("anchoredPosition", anchoredPosition_);
}

namespace {
// Writes v into field and marks the rectangle when it is a change.
template <class F>
void assign(glm::vec2& field, glm::vec2 v, F&& mark) {
    if (field == v) return;
    field = v;
    mark();
}
} // namespace

void RectTransform::setAnchorMin(glm::vec2 v) {
    assign(anchorMin_, v, [this] { markDirty(); });
}
void RectTransform::setAnchorMax(glm::vec2 v) {
    assign(anchorMax_, v, [this] { markDirty(); });
}
void RectTransform::setAnchors(glm::vec2 min, glm::vec2 max) {
    setAnchorMin(min);
    setAnchorMax(max);
}
void RectTransform::setPivot(glm::vec2 v) {
    assign(pivot_, v, [this] { markDirty(); });
}
void RectTransform::setSizeDelta(glm::vec2 v) {
    assign(sizeDelta_, v, [this] { markDirty(); });
}

// An inactive rectangle is in no canvas's lists; activating it lays out every canvas.
void RectTransform::markDirty() {
    if (dirty_ || !isActiveAndEnabled()) return;
    if (UiSystem* system = current().findService<UiSystem>()) system->markDirty(*this);
}

// Appearing or going changes which rectangles a canvas holds and which graphics it draws.
void RectTransform::onEnable() { ui().structureChanged(*this); }
void RectTransform::onDisable() {
    if (UiSystem* system = current().findService<UiSystem>()) system->structureChanged(*this);
}
void RectTransform::onDestroy() {
    if (watched_ && transform().watcher() == this) transform().setWatcher(nullptr);
    watched_ = false;
}

// A move, turn or scale of this transform or one above it: only its own local position and scale
// are inputs of the layout, and the pass's own writes are no change.
void RectTransform::transformChanged(Transform& t, bool) {
    if (dirty_ || (glm::vec2(t.localPosition()) == placedAt_ && t.localScale() == placedScale_)) return;
    if (UiSystem* system = current().findService<UiSystem>(); system && !system->laying()) system->markDirty(*this);
}

// Inside a canvas the rectangle is placed at once, so code running later in this frame reads
// its world position; outside one the current placement is kept for when it joins a canvas.
void RectTransform::onCreate() {
    if (ui().layoutChain(*this)) return;
    placed_ = true;
    placedAt_ = glm::vec2(transform().localPosition());
}

void RectTransform::setAnchoredPosition(glm::vec2 p) {
    if (p == anchoredPosition_) return;
    markDirty();
    const glm::vec2 moved = p - anchoredPosition_;
    anchoredPosition_ = p;
    glm::vec3 local = transform().localPosition();
    if (placed_ && glm::vec2(local) == placedAt_) {
        placedAt_ += moved;
        transform().setLocalPosition({placedAt_, local.z});
    } else {
        placed_ = false; // the next pass places it from anchoredPosition, whatever moved the transform
    }
}

void RectTransform::takePlacementFromTransform() {
    placed_ = true;
    followTransform_ = true;
    markDirty();
}

Canvas* RectTransform::canvas() const { return live(canvas_); }
Graphic* RectTransform::graphic() const { return live(graphic_); }

// The first rectangle is cached on the object until its components change; only while that one
// is being destroyed does a later one (content may carry two) need the search.
RectTransform* rectOf(const GameObject& object) {
    if (object.rectVersion_ != object.componentsVersion_) {
        object.rect_ = nullptr;
        for (const auto& c : object.components())
            if (const Component& component = *c; typeid(component) == typeid(RectTransform)) {
                object.rect_ = static_cast<RectTransform*>(c.get());
                break;
            }
        object.rectVersion_ = object.componentsVersion_;
    }
    if (!object.rect_ || !object.rect_->isDestroying()) return object.rect_;
    for (const auto& c : object.components())
        if (const Component& component = *c; typeid(component) == typeid(RectTransform) && !c->isDestroying())
            return static_cast<RectTransform*>(c.get());
    return nullptr;
}

RectTransform& requireRectTransform(GameObject& object) {
    if (RectTransform* rect = rectOf(object)) return *rect;
    return *object.addComponent<RectTransform>();
}

SPIDER_COMPONENT(RectTransform);

} // namespace engine
