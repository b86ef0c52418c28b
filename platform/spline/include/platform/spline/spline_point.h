#pragma once
#include "platform/content/fields.h"

#include <glm/glm.hpp>

namespace engine {

/// One designer point of a curve, in the local space of the SplineComputer's object.
struct SplinePoint {
    glm::vec3 position{0.0f};
    /// The curve's up at this point; the curve's direction wins where the two disagree.
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    /// A width factor designers can read back along the curve (the track ribbon's width).
    float size = 1.0f;

    void visitFields(Fields& f) { f("position", position)("normal", normal)("size", size); }
};

} // namespace engine
