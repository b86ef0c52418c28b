#pragma once
#include "platform/content/fields.h"
#include "platform/engine/component.h"

#include <glm/glm.hpp>

namespace engine {

/// A label in the 3D scene that always faces the camera: the interface tree rooted at this object
/// (its RectTransform, its texts and images and the rectangles below it) drawn upright in the
/// camera's plane at the object's world position plus offset, scaled by the object's world scale,
/// with every other label in one batch. Put it on any object, alone with a Text or above a small
/// tree (a creature's level badge, a racer's place). The tree is laid out as its rectangles are
/// made, in the first interface pass after the label is enabled and on relayout(), never again by
/// the frame passes: a label whose text and place
/// stay the same costs nothing per frame. A text, colour, fill or transform change needs no
/// relayout; a changed anchor, pivot or size does. It takes no pointer and no trigger area. A
/// label whose parent carries a RectTransform is a plain rectangle of that tree.
class WorldLabel : public Component {
public:
    /// World units from the object's origin, in world axes (above a creature: {0, 2.4, 0}).
    glm::vec3 offset{0.0f};
    /// The tallest the label's rectangle is drawn, as a share of the picture's height: nearer the
    /// camera it shrinks to keep to it, so a label passing the camera does not fill the screen.
    /// 0 leaves it its world size at any distance.
    float maxScreenHeight = 0.0f;

    void visitFields(Fields& f) override;
    void onCreate() override;
    void onEnable() override;

    /// Lays the label's tree out again from its rectangles' anchors, pivots and sizes. O(widgets
    /// of the label).
    void relayout();
};

} // namespace engine
