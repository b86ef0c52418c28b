#pragma once
#include "platform/content/fields.h"
#include "platform/engine/component.h"

#include <glm/glm.hpp>

namespace engine {

/// The procedural shapes a renderer knows how to build. None draws nothing.
enum class Primitive { Box, Sphere, Capsule, Cylinder, Cone, Plane, None };
inline const EnumInfo& enumInfo(Primitive) {
    static const EnumInfo info{
        {{"Box", 0}, {"Sphere", 1}, {"Capsule", 2}, {"Cylinder", 3}, {"Cone", 4}, {"Plane", 5}, {"None", 6}}};
    return info;
}

/// What a renderer draws for its object: a unit primitive in a flat colour, scaled by the object's
/// transform times `scale`. Pure data; the renderer only reads it.
class MeshRenderer : public Component {
public:
    Primitive primitive = Primitive::Box;
    Color color;
    glm::vec3 scale{1.0f}; ///< multiplies the object's own scale, so a shape can differ from its colliders
    bool visible = true;
    bool castShadows = true;

    void visitFields(Fields& f) override;

    /// True when a renderer should draw it: visible, a primitive, enabled and its object active.
    bool drawn() const { return visible && primitive != Primitive::None && isActiveAndEnabled(); }
    /// Local-to-world matrix of the shape: the object's matrix times the scale. Walks the parent chain.
    glm::mat4 worldMatrix() const;
};

} // namespace engine
