/*
 * Hands a surface's boxes to the navigation mesh input and marks the mesh stale when the surface
 * is enabled or disabled.
 */
#include "platform/navigation/nav_mesh_surface.h"

#include "platform/engine/engine.h"
#include "platform/engine/type_registry.h"
#include "platform/navigation/nav_mesh_input.h"
#include "platform/navigation/navigation.h"

namespace engine {

SPIDER_COMPONENT(NavMeshSurface);

void NavMeshSurface::onEnable() {
    navigation().markStale();
}

void NavMeshSurface::onDisable() {
    // Disabling can happen with no current engine or navigation service; then there is no mesh to
    // mark.
    if (Engine* e = Engine::currentOrNull())
        if (Navigation* n = e->findService<Navigation>()) n->markStale();
}

void NavMeshSurface::collect(NavMeshInput& input) const {
    const glm::mat4 toWorld = transform().localToWorld();
    for (const NavMeshBox& box : boxes)
        input.addBox(toWorld, box.center, box.size);
}

} // namespace engine
