#pragma once
#include "platform/content/fields.h"

#include <glm/glm.hpp>

namespace engine {

/// A box in an object's local space, as designers list them on surfaces and obstacles.
struct NavMeshBox {
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    void visitFields(Fields& f) { f("center", center)("size", size); }
};

} // namespace engine
