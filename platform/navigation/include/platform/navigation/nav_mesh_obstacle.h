#pragma once
#include "platform/engine/component.h"
#include "platform/navigation/nav_mesh_box.h"

#include <vector>

namespace engine {

struct NavMeshInput;

/// Carves its object out of the navigation mesh, keeping the agent's radius clear around it: the
/// volume of every enabled solid collider on its object, or, without one, its own box. A
/// floor too close under it for the agent's height goes too. Enabling, disabling or destroying an
/// obstacle makes the mesh stale; moving one needs Navigation::rebuild().
class NavMeshObstacle : public Component {
public:
    /// The carved box in this object's local space, used when the object has no solid collider.
    NavMeshBox box;

    void visitFields(Fields& f) override { f("center", box.center)("size", box.size); }
    void onEnable() override;
    void onDisable() override;

    /// Adds the carved volumes to input.
    void collect(NavMeshInput& input) const;
};

} // namespace engine
