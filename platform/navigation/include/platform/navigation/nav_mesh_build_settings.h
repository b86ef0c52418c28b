#pragma once
#include "platform/content/asset.h"

#include <string>

namespace engine {

/// How the navigation mesh is voxelised: the size of the agent it is built for and the grid.
/// Stored as a data asset a NavMeshSurface names; the defaults suit a human-sized walker.
class NavMeshBuildSettings : public DataAsset {
public:
    float agentRadius = 0.5f; ///< clearance kept from walls and obstacles
    float agentHeight = 2.0f; ///< headroom needed under a ceiling
    float maxClimb = 0.4f;    ///< highest step walked up or down
    float maxSlope = 45.0f;   ///< steepest walkable incline, degrees
    float cellSize = 0.25f;   ///< horizontal voxel size: smaller is finer and slower to build
    float cellHeight = 0.1f;  ///< vertical voxel size

    void visitFields(Fields& f) override {
        f("agentRadius", agentRadius)("agentHeight", agentHeight)("maxClimb", maxClimb)("maxSlope", maxSlope);
        f("cellSize", cellSize)("cellHeight", cellHeight);
    }

    /// The first bad value as "field: reason", or empty when every value can be built with.
    std::string problem() const;
};

} // namespace engine
