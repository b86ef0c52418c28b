#pragma once
#include "platform/content/fields.h"
#include "platform/engine/component.h"

namespace engine {

/// Asks the renderer to draw the SplineComputer on the same object as a track: a band `width`
/// across (times each point's size), `thickness` deep, in a flat colour, sampled every `spacing`
/// world units. Pure data; the renderer builds the band and rebuilds it when the curve's points
/// change.
class TrackRibbon : public Component {
public:
    float width = 4.0f;
    float thickness = 0.3f;
    Color color{0.42f, 0.36f, 0.55f, 1.0f};
    float spacing = 0.5f;

    void visitFields(Fields& f) override {
        f("width", width)("thickness", thickness)("color", color)("spacing", spacing);
    }
};

} // namespace engine
