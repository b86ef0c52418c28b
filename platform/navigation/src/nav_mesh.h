// Private to platform/navigation: its own sources (and its tests) include this; nothing else can.
#pragma once
#include "nav_mesh_input.h"
#include "platform/navigation/nav_mesh_build_settings.h"
#include "platform/navigation/nav_path_status.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

class RandomSource;

/// A polygon of a built mesh; zero is none. Valid only for the mesh that gave it.
using NavPolyRef = std::uint32_t;

/// A built navigation mesh (Recast voxelisation in square tiles, Detour polygons) with its
/// query object and the connected islands of its polygons. Never changes once built; a rebuild
/// makes a new one.
class NavMesh {
public:
    /// Most polygons a path may cross; longer paths are followed in pieces.
    static constexpr int maxPathPolygons = 256;

    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    /// Builds from world geometry; returns null and one line in error when nothing walkable comes
    /// out or Recast fails. Cost grows with the walkable area divided by cellSize squared.
    static std::unique_ptr<NavMesh> build(const NavMeshInput& input, const NavMeshBuildSettings& settings,
                                          std::string& error);

    const NavMeshBuildSettings& settings() const { return settings_; }
    int polygonCount() const { return static_cast<int>(island_.size()); }
    /// Connected part of the mesh a polygon belongs to: equal islands mean a path exists.
    int islandOf(NavPolyRef poly) const;

    /// Nearest polygon within the box halfExtents around p, and the nearest point on it; false
    /// when the box touches no polygon.
    bool nearest(glm::vec3 p, glm::vec3 halfExtents, NavPolyRef& poly, glm::vec3& onMesh) const;
    /// Like nearest, but only a polygon right above or below p counts.
    bool under(glm::vec3 p, float halfHeight, NavPolyRef& poly, glm::vec3& onMesh) const;
    /// Polygons from start to the goal (or toward it, when it lies on another island) into path;
    /// writes the goal actually reached to reached. Uses the query's node pool; no allocation.
    NavPathStatus findPolygons(NavPolyRef start, glm::vec3 startPos, NavPolyRef goal, glm::vec3 goalPos,
                               NavPolyRef* path, int& count, glm::vec3& reached) const;
    /// The corner points of the straightest route through a polygon path, start and end included.
    void straighten(glm::vec3 from, glm::vec3 to, const NavPolyRef* path, int count,
                    std::vector<glm::vec3>& corners) const;
    /// A uniformly random point of this polygon's island within radius (horizontal) of center;
    /// false after a fixed number of misses (a disc that barely touches the island).
    bool randomPointAround(NavPolyRef centerPoly, glm::vec3 center, float radius, RandomSource& random,
                           glm::vec3& point) const;

    dtNavMeshQuery& query() const { return *query_; }
    const dtQueryFilter& filter() const { return *filter_; }

private:
    NavMesh();
    bool buildTiles(const NavMeshInput& input, std::string& error);
    void findIslands();

    NavMeshBuildSettings settings_;
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    std::unique_ptr<dtQueryFilter> filter_;
    std::vector<int> tileFirst_; ///< per tile index, where its polygons start in island_
    std::vector<int> island_;
};

} // namespace engine
