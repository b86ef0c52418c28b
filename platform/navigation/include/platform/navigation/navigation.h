#pragma once
#include "platform/engine/service.h"
#include "platform/navigation/nav_mesh_build_settings.h"
#include "platform/navigation/nav_path_status.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Engine;
class NavMesh;
class NavMeshAgent;

/// Where a navigation mesh came from: none yet (or the last build failed), built from its ground,
/// read from its baked file, or kept from the build before because its ground is unchanged.
enum class NavMeshOrigin { None, Built, Baked, Kept };

/// The scene's navigation: builds the mesh from the enabled NavMeshSurface and NavMeshObstacle
/// components when first needed after they change, answers queries on it and moves every enabled
/// NavMeshAgent once a frame, after the components' onUpdate. Reach it with engine::navigation().
class Navigation : public Service {
public:
    explicit Navigation(Engine& engine);
    ~Navigation() override;

    // Building -------------------------------------------------------------------------------
    /// Settings used when no enabled surface names a settings asset; applies from the next build.
    void setBuildSettings(const NavMeshBuildSettings& settings);
    /// Marks the mesh stale: it is rebuilt on its next use. Cheap; surfaces and obstacles call it.
    void markStale() { stale_ = true; }
    bool isStale() const { return stale_; }
    /// Rebuilds now from the enabled surfaces and obstacles, with an info line of its build time;
    /// false (with one error line) when no mesh came out. Agents are placed again where they stand and keep their
    /// destinations.
    bool rebuild();
    /// The current mesh, built first if stale; nullptr when nothing is walkable.
    const NavMesh* mesh();
    /// Counts builds; an agent placed on an older mesh places itself again.
    int meshVersion() const { return version_; }
    /// Where the current mesh came from. A build whose ground has a baked file reads that instead,
    /// and one whose ground is the current mesh's keeps it: the same mesh, polygon for polygon.
    NavMeshOrigin meshOrigin() const { return origin_; }
    /// The current mesh's baked file in a resources folder ("navigation/<hash of its input>.navmesh");
    /// empty without a mesh.
    std::string bakedFile() const;
    /// Writes the current mesh (built first if stale) to its baked file under assetsDir; false,
    /// with one error line, when there is no mesh or the file cannot be written.
    bool bake(const std::string& assetsDir);

    // Queries --------------------------------------------------------------------------------
    /// The box around a point searched for the mesh by agents (placing themselves, taking a
    /// destination) and by findPath. Defaults to two agent radii across and one agent height up
    /// and down, from the build settings.
    glm::vec3 searchExtents() const;
    void setSearchExtents(glm::vec3 halfExtents) { searchExtents_ = halfExtents; }
    /// The point of the mesh nearest to p no farther than maxDistance, if any.
    std::optional<glm::vec3> nearestPoint(glm::vec3 p, float maxDistance);
    /// A random point of the mesh within radius (measured on the ground plane) of center, and
    /// reachable from it, drawn from the engine's random source; uniform over that area. Empty
    /// when center is off the mesh. Cost: a few nearest-polygon queries.
    std::optional<glm::vec3> randomPoint(glm::vec3 center, float radius);
    /// The corner points of the shortest walk from one point to another, both first placed on the
    /// mesh: Complete when it reaches to, Partial when it ends at the reachable point nearest to
    /// it, Invalid (corners empty) when either end is off the mesh. Allocates into corners.
    NavPathStatus findPath(glm::vec3 from, glm::vec3 to, std::vector<glm::vec3>& corners);

    // Agents ---------------------------------------------------------------------------------
    /// Called by NavMeshAgent when it becomes enabled or disabled.
    void addAgent(NavMeshAgent* agent);
    void removeAgent(NavMeshAgent* agent);
    std::size_t agentCount() const { return agents_.size(); }

    void afterUpdate() override;

private:
    std::unique_ptr<NavMesh> readBaked(const std::string& description, const NavMeshBuildSettings& settings);

    Engine& engine_;
    NavMeshBuildSettings settings_;
    std::optional<glm::vec3> searchExtents_;
    std::unique_ptr<NavMesh> mesh_;
    std::string meshDescription_; ///< what mesh_ was built from; empty when unknown
    NavMeshOrigin origin_ = NavMeshOrigin::None;
    bool stale_ = true;
    int version_ = 0;
    std::vector<NavMeshAgent*> agents_;
    std::vector<std::uint32_t> path_; ///< polygon path buffer of findPath
};

/// The current engine's navigation.
Navigation& navigation();

} // namespace engine
