#pragma once
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/transform.h"
#include "platform/ui/rect.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class ScrollRect;
class UiSystem;

/// The rectangle of an interface widget inside its parent's rectangle. Every object of an
/// interface tree carries one (widgets add it when it is missing); an object without one ends
/// the interface below it. The nearest root Canvas gives the outermost rectangle.
///
/// Convention: y points down everywhere in the interface, as on the screen. Anchors and pivot
/// are fractions of a rectangle with (0, 0) its top-left corner and (1, 1) its bottom-right;
/// anchoredPosition moves the pivot right and down, in canvas units (reference pixels).
///
/// Layout: size = (anchorMax - anchorMin) * parentSize + sizeDelta; the pivot sits at
/// mix(anchor min corner, anchor max corner, pivot) + anchoredPosition. The interface pass
/// writes that pivot point into the object's local position (x, y; z is left alone), relative
/// to the parent's pivot, so on a screen canvas at a scene root a widget's world position is
/// its pivot in screen pixels. When other code (a tween, setParent keeping world placement)
/// moved the local position since the last pass, the transform wins and anchoredPosition is
/// recomputed from it; otherwise anchoredPosition wins. A widget first made outside any canvas
/// keeps the placement it has when it is moved into one. Rotation is not part of the rectangle:
/// hit tests and trigger areas use the unrotated rectangle.
///
/// Every setter marks the rectangle for the next pass, which lays out again only the marked
/// rectangles and what lies below them; a rectangle laid out in a screen or world canvas also
/// watches its transform (see Transform::setWatcher), so a tween moving or scaling a widget marks
/// it too. A canvas nothing touched costs a pass nothing.
class RectTransform final : public Component, private TransformWatcher {
public:
    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    glm::vec2 pivot() const { return pivot_; }
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    glm::vec2 anchoredPosition() const { return anchoredPosition_; }
    void setAnchorMin(glm::vec2 v);
    void setAnchorMax(glm::vec2 v);
    /// Both anchors at once (a point anchor when min and max are the same).
    void setAnchors(glm::vec2 min, glm::vec2 max);
    void setPivot(glm::vec2 v);
    void setSizeDelta(glm::vec2 v);

    void visitFields(Fields& f) override;
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    /// Sets anchoredPosition and moves the local position with it at once. O(1).
    void setAnchoredPosition(glm::vec2 p);
    /// Makes the next pass keep the transform's current placement and derive anchoredPosition
    /// from it: call it after placing a new widget by world position under a canvas (a new
    /// widget is otherwise placed by its anchoredPosition).
    void takePlacementFromTransform();
    /// Lays this rectangle and what lies below it out again in the next pass (the setters, the
    /// rectangle's group and scroll view call it). O(1).
    void markDirty();

    // What the last interface pass computed; read-only for drawing and hit tests.
    /// Size in own local units (canvas units unless scaled).
    glm::vec2 size() const { return size_; }
    /// The rectangle on screen in pixels, origin top left; empty when not on a screen canvas.
    const Rect& screenRect() const { return screenRect_; }
    /// Screen pixels per local unit on x and y (the canvas scale times every local scale).
    glm::vec2 screenScale() const { return screenScale_; }
    /// True when the last pass placed it on an active screen-space canvas.
    bool onScreen() const { return onScreen_; }
    /// True when the last pass placed it in any canvas (screen or world).
    bool laidOut() const { return laidOut_; }
    /// Product of the enabled CanvasGroup alphas from the canvas down to this object.
    float groupAlpha() const { return alpha_; }
    /// False when an enabled CanvasGroup on the way makes the widgets below non-interactable.
    bool groupInteractable() const { return interactable_; }
    /// False when an enabled CanvasGroup on the way lets the pointer through.
    bool groupBlocksRaycasts() const { return blocks_; }
    /// The root canvas of the last pass, or nullptr.
    Canvas* canvas() const;
    /// The graphic drawn for this object, or nullptr.
    Graphic* graphic() const;

private:
    friend class UiSystem;
    friend class Graphic;
    friend class CanvasGroup;
    friend class ScrollRect;

    void transformChanged(Transform& t, bool reparented) override;

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 sizeDelta_{100.0f};
    glm::vec2 anchoredPosition_{0.0f};

    glm::vec2 size_{0.0f};
    glm::vec2 screenScale_{0.0f};
    glm::vec2 screenPivot_{0.0f};
    Rect screenRect_;
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocks_ = true;
    bool onScreen_ = false;
    bool laidOut_ = false;
    std::uint64_t pass_ = 0;
    bool placed_ = false;
    bool followTransform_ = false;
    glm::vec2 placedAt_{0.0f};
    Ref<Canvas> canvas_;
    Ref<Graphic> graphic_;
    Ref<CanvasGroup> group_;
    Ref<ScrollRect> scroller_;
    glm::vec3 placedScale_{0.0f}; ///< the local scale the last pass saw
    bool dirty_ = false;          ///< on the interface's list for the next pass
    bool watched_ = false;        ///< its transform's watcher is this rectangle
};

/// The object's RectTransform, adding one when it is missing.
RectTransform& requireRectTransform(GameObject& object);
/// The object's RectTransform or nullptr. O(1) while its components stay the same (cached on the
/// object); one type comparison per component after a change.
RectTransform* rectOf(const GameObject& object);

/// The component a Ref was set to, while it lives: one table lookup and no type check, since a
/// matching generation proves it is the very object the Ref was made from.
template <class T>
T* live(const Ref<T>& ref) {
    return ref.id().empty() ? nullptr : static_cast<T*>(resolveComponent(ref.id()));
}

} // namespace engine
