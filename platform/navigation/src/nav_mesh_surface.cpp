/*
 * Gathers the walkable geometry of a surface: its own boxes first, then the solid colliders on its
 * object and down through the active children. Enabling or disabling the surface marks navigation
 * stale.
 */
#include "platform/navigation/nav_mesh_surface.h"

#include "nav_mesh_input.h"
#include "platform/content/type_registry.h"
#include "platform/engine/engine.h"
#include "platform/navigation/nav_mesh_obstacle.h"
#include "platform/navigation/navigation.h"
#include "platform/physics/collider.h"

namespace engine {

SPIDER_COMPONENT(NavMeshSurface);

void NavMeshSurface::onEnable() { navigation().markStale(); }

void NavMeshSurface::onDisable() {
    if (Engine* e = Engine::currentOrNull())
        if (Navigation* n = e->findService<Navigation>()) n->markStale();
}

namespace {
// Solid colliders of an object and its active children. A child surface brings its own subtree;
// an obstacle's colliders are carved, not walked on.
void collectColliders(const GameObject& object, const NavMeshSurface& owner, NavMeshInput& input) {
    // An obstacle holds back only the colliders on its own object; the walk still goes on into the
    // children.
    if (!object.getComponent<NavMeshObstacle>())
        for (const Collider* c : object.getComponents<Collider>())
            if (c->isActiveAndEnabled() && !c->isTrigger()) input.addShape(c->worldShape());
    for (const Transform* child : object.transform().children()) {
        const GameObject& o = child->gameObject();
        // Skipping here leaves out the whole subtree below, not just this one object.
        if (!o.activeInHierarchy() || o.isDestroying()) continue;
        if (const auto* surface = o.getComponent<NavMeshSurface>(); surface && surface != &owner) continue;
        collectColliders(o, owner, input);
    }
}
} // namespace

void NavMeshSurface::collect(NavMeshInput& input) const {
    const glm::mat4 toWorld = transform().localToWorld();
    // The boxes are placed by the object's transform, and are added even when the object also
    // carries an obstacle.
    for (const NavMeshBox& box : boxes) input.addBox(toWorld, box.center, box.size);
    collectColliders(gameObject(), *this, input);
}

} // namespace engine
