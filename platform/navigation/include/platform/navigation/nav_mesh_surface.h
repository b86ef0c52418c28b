#pragma once
#include "platform/content/asset.h"
#include "platform/engine/component.h"
#include "platform/navigation/nav_mesh_box.h"
#include "platform/navigation/nav_mesh_build_settings.h"

#include <vector>

namespace engine {

struct NavMeshInput;

/// Marks walkable ground: the enabled solid colliders of this object and its active children
/// (short of children with a surface of their own, and of obstacles), and the listed boxes, go
/// into the scene's navigation mesh where flat and roomy enough. Enabling,
/// disabling or destroying a surface makes the mesh stale; it is rebuilt on its next use. Moving
/// a surface or changing its colliders needs Navigation::rebuild().
class NavMeshSurface : public Component {
public:
    /// Voxel and agent settings for the whole mesh; empty means the navigation's own.
    AssetRef<NavMeshBuildSettings> settings;
    /// Walkable boxes in this object's local space, besides its colliders.
    std::vector<NavMeshBox> boxes;

    void visitFields(Fields& f) override { f("settings", settings)("boxes", boxes); }
    void onEnable() override;
    void onDisable() override;

    /// Adds this surface's world geometry to input. Walks the children; allocates into input.
    void collect(NavMeshInput& input) const;
};

} // namespace engine
