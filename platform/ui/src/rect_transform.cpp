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

void RectTransform::setAnchorMin(glm::vec2 v) { anchorMin_ = v; }
void RectTransform::setAnchorMax(glm::vec2 v) { anchorMax_ = v; }
void RectTransform::setAnchors(glm::vec2 min, glm::vec2 max) {
    setAnchorMin(min);
    setAnchorMax(max);
}
void RectTransform::setPivot(glm::vec2 v) { pivot_ = v; }
void RectTransform::setSizeDelta(glm::vec2 v) { sizeDelta_ = v; }

// Inside a canvas the rectangle is placed at once, so code running later in this frame reads
// its world position; outside one the current placement is kept for when it joins a canvas.
void RectTransform::onCreate() {
    if (ui().layoutChain(*this)) return;
    placed_ = true;
    placedAt_ = glm::vec2(transform().localPosition());
}

void RectTransform::setAnchoredPosition(glm::vec2 p) {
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
}

Canvas* RectTransform::canvas() const { return live(canvas_); }
Graphic* RectTransform::graphic() const { return live(graphic_); }

// The first rectangle is cached on the object until its components change; only while that one
// is being destroyed does a later one (content may carry two) need the search.
RectTransform* rectOf(const GameObject& object) {
    if (object.rectVersion_ != object.componentsVersion_) {
        object.rect_ = nullptr;
        for (const auto& c : object.components())
            if (typeid(*c) == typeid(RectTransform)) {
                object.rect_ = static_cast<RectTransform*>(c.get());
                break;
            }
        object.rectVersion_ = object.componentsVersion_;
    }
    if (!object.rect_ || !object.rect_->isDestroying()) return object.rect_;
    for (const auto& c : object.components())
        if (typeid(*c) == typeid(RectTransform) && !c->isDestroying()) return static_cast<RectTransform*>(c.get());
    return nullptr;
}

RectTransform& requireRectTransform(GameObject& object) {
    if (RectTransform* rect = rectOf(object)) return *rect;
    return *object.addComponent<RectTransform>();
}

SPIDER_COMPONENT(RectTransform);

} // namespace engine
