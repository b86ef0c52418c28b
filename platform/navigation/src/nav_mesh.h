// Private to platform/navigation: its own sources (and its tests) include this; nothing else can.
#pragma once
#include "nav_mesh_input.h"
#include "platform/navigation/nav_mesh_build_settings.h"
#include "platform/navigation/nav_path_status.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class RandomSource;

/// A polygon of a built mesh; zero is none. Valid only for the mesh that gave it.
using NavPolyRef = std::uint32_t;

/// A built navigation mesh with its queries and the connected islands of its polygons. Never
/// changes once built; a rebuild makes a new one. One of two implementations is linked: Recast
/// voxelisation into Detour polygons (recast/), or a walkable grid whose polygons are square cells
/// (grid/, for builds without Recast/Detour).
class NavMesh {
public:
    /// Most polygons a path may cross; longer paths are followed in pieces.
    static constexpr int maxPathPolygons = 256;

    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    /// Builds from world geometry; returns null and one line in error when nothing walkable comes
    /// out or the build fails. Cost grows with the walkable area divided by cellSize squared.
    static std::unique_ptr<NavMesh> build(const NavMeshInput& input, const NavMeshBuildSettings& settings,
                                          std::string& error);

    /// The implementation linked in ("recast" or "grid"); a baked mesh is read only by the one
    /// that wrote it.
    static const char* implementation();
    /// The built mesh as bytes, for a baked file; read back with fromBytes by the same build.
    std::string toBytes() const;
    /// A mesh from toBytes' bytes, exactly as it was built; null and one line in error when they
    /// are not a mesh of this implementation.
    static std::unique_ptr<NavMesh> fromBytes(std::string_view bytes, const NavMeshBuildSettings& settings,
                                              std::string& error);

    const NavMeshBuildSettings& settings() const { return settings_; }
    int polygonCount() const;
    /// Connected part of the mesh a polygon belongs to: equal islands mean a path exists.
    int islandOf(NavPolyRef poly) const;

    /// Nearest polygon within the box halfExtents around p, and the nearest point on it; false
    /// when the box touches no polygon.
    bool nearest(glm::vec3 p, glm::vec3 halfExtents, NavPolyRef& poly, glm::vec3& onMesh) const;
    /// Like nearest, but only a polygon right above or below p counts.
    bool under(glm::vec3 p, float halfHeight, NavPolyRef& poly, glm::vec3& onMesh) const;
    /// Polygons from start to the goal (or toward it, when it lies on another island) into path;
    /// writes the goal actually reached to reached. Uses the mesh's own search buffers.
    NavPathStatus findPolygons(NavPolyRef start, glm::vec3 startPos, NavPolyRef goal, glm::vec3 goalPos,
                               NavPolyRef* path, int& count, glm::vec3& reached) const;
    /// The corner points of the straightest route through a polygon path, start and end included.
    void straighten(glm::vec3 from, glm::vec3 to, const NavPolyRef* path, int count,
                    std::vector<glm::vec3>& corners) const;
    /// A uniformly random point of this polygon's island within radius (horizontal) of center;
    /// false when none is found (a disc that barely touches the island).
    bool randomPointAround(NavPolyRef centerPoly, glm::vec3 center, float radius, RandomSource& random,
                           glm::vec3& point) const;

    struct Impl;
    const Impl& impl() const { return *impl_; }

private:
    NavMesh();
    // The implementation's own build into impl_, settings_ already set; false with error on failure.
    bool make(const NavMeshInput& input, std::string& error);
    // The implementation's reading of toBytes' bytes into impl_, settings_ already set.
    bool read(std::string_view bytes, std::string& error);

    NavMeshBuildSettings settings_;
    std::unique_ptr<Impl> impl_;
};

/// An agent's way along a polygon path: where it stands, the polygons still ahead and the target
/// at their end. Works with the mesh it was last reset on.
class NavCorridor {
public:
    NavCorridor();
    ~NavCorridor();
    NavCorridor(const NavCorridor&) = delete;
    NavCorridor& operator=(const NavCorridor&) = delete;

    /// Stands at pos on poly with no path ahead.
    void reset(NavPolyRef poly, glm::vec3 pos);
    /// Follows path (its first polygon the one stood on) to target.
    void setPath(glm::vec3 target, const NavPolyRef* path, int count);
    NavPolyRef firstPoly() const;
    glm::vec3 position() const;
    glm::vec3 target() const;
    /// Up to max corners of the straightest way ahead into out, the target last; end says whether
    /// the last corner written is the target.
    int corners(const NavMesh& mesh, glm::vec3* out, int max, bool& end);
    /// Moves toward to along the mesh, dropping the polygons left behind.
    void moveTo(const NavMesh& mesh, glm::vec3 to);

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace engine
