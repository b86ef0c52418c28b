/*
 * Lists the component's fields for content and computes its world matrix on demand.
 */
#include "platform/effects/mesh_renderer.h"

#include "platform/content/type_registry.h"
#include "platform/engine/game_object.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

SPIDER_COMPONENT(MeshRenderer);

void MeshRenderer::visitFields(Fields& f) {
    f("primitive", primitive)("color", color)("scale", scale)("visible", visible)("castShadows", castShadows);
}

// Scale multiplies on the right, so it stretches along the object's own axes.
glm::mat4 MeshRenderer::worldMatrix() const { return glm::scale(transform().localToWorld(), scale); }

} // namespace engine
