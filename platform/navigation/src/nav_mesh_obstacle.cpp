/*
 * Feeds an obstacle's shape into the mesh input as carves, and marks navigation stale when the
 * obstacle is enabled or disabled.
 */
#include "platform/navigation/nav_mesh_obstacle.h"

#include "nav_mesh_input.h"
#include "platform/content/type_registry.h"
#include "platform/engine/engine.h"
#include "platform/navigation/navigation.h"
#include "platform/physics/collider.h"

namespace engine {

SPIDER_COMPONENT(NavMeshObstacle);

void NavMeshObstacle::onEnable() { navigation().markStale(); }

void NavMeshObstacle::onDisable() {
    if (Engine* e = Engine::currentOrNull())
        if (Navigation* n = e->findService<Navigation>()) n->markStale();
}

void NavMeshObstacle::collect(NavMeshInput& input) const {
    // Stays false when the colliders are all disabled or triggers, not just when there are none;
    // the local-space box is then carved instead.
    bool carved = false;
    for (const Collider* c : gameObject().getComponents<Collider>()) {
        if (!c->isActiveAndEnabled() || c->isTrigger()) continue;
        input.carveShape(c->worldShape());
        carved = true;
    }
    if (!carved) input.carveBox(transform().localToWorld(), box.center, box.size);
}

} // namespace engine
