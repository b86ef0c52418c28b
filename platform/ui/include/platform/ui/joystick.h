#pragma once
#include "platform/content/fields.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

#include <glm/glm.hpp>

namespace engine {

class RectTransform;

/// A floating on-screen stick: a ring drawn where the finger went down and a knob inside it at
/// the stick's deflection. It only shows what game code tells it. Put it on a rectangle that
/// covers its canvas; the ring is a child rectangle anchored at that rectangle's top-left corner,
/// the knob a child of the ring anchored at its centre (give both an Image, "Circle" draws round).
class Joystick : public Component {
public:
    Ref<RectTransform> ring;
    Ref<RectTransform> knob;

    void visitFields(Fields& f) override { f("ring", ring)("knob", knob); }
    /// Starts hidden, unless shown or hidden before its first frame.
    void onCreate() override;
    void onStart() override;

    /// Shows the ring centred on centre and the knob offset from it by knobOffset, both in
    /// screen pixels (origin top left, y down). O(1); moves two rectangles.
    void show(glm::vec2 centre, glm::vec2 knobOffset);
    /// Hides ring and knob.
    void hide();
    /// True while the ring is shown.
    bool shown() const;

private:
    bool told_ = false; ///< show or hide was called
};

} // namespace engine
