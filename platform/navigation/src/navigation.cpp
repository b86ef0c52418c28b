/*
 * Keeps the engine's navigation mesh and answers point and path queries on it. The mesh is made on
 * demand: changed settings only mark it stale, and the next call to mesh() rebuilds it from the
 * active surfaces and obstacles. A rebuild first tries to keep the present mesh or to read a baked
 * one whose description matches the ground, and builds only when neither works. Queries call
 * mesh() before anything else, then snap their points to polygons, so a stale mesh is never
 * searched. Registered agents are stepped from afterUpdate and query through the same object.
 */
#include "platform/navigation/navigation.h"

#include "baked_nav_mesh.h"
#include "nav_mesh.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_obstacle.h"
#include "platform/navigation/nav_mesh_surface.h"

#include <algorithm>
#include <chrono>

namespace engine {

// path_ has its full size from the start because findPolygons writes up to maxPathPolygons
// references through a bare pointer.
Navigation::Navigation(Engine& engine) : engine_(engine), path_(NavMesh::maxPathPolygons) {}
Navigation::~Navigation() = default;

Navigation& navigation() { return current().service<Navigation>(); }

void Navigation::setBuildSettings(const NavMeshBuildSettings& settings) {
    settings_ = settings;
    stale_ = true;
}

bool Navigation::rebuild() {
    const auto started = std::chrono::steady_clock::now();
    // Cleared before the work, so a failed build is not tried again by each later mesh() call.
    stale_ = false;
    // Counts failed builds and kept meshes too, not just new ones.
    ++version_;
    NavMeshInput input;
    const NavMeshSurface* chosen = nullptr;
    for (NavMeshSurface* surface : engine_.findObjectsOfType<NavMeshSurface>()) {
        if (!surface->isActiveAndEnabled()) continue;
        // The first active surface that names settings decides for the whole mesh. Others are
        // compared by pointer, so a second asset with equal values still warns. Their geometry is
        // collected either way.
        if (surface->settings) {
            if (!chosen) chosen = surface;
            else if (surface->settings.get() != chosen->settings.get())
                Log::warning(fmt::format("NavMeshSurface on \"{}\" names settings \"{}\", but the mesh is built with "
                                         "\"{}\" of \"{}\"",
                                         surface->gameObject().path(), surface->settings.path(),
                                         chosen->settings.path(), chosen->gameObject().path()));
        }
        surface->collect(input);
    }
    for (NavMeshObstacle* obstacle : engine_.findObjectsOfType<NavMeshObstacle>())
        if (obstacle->isActiveAndEnabled()) obstacle->collect(input);

    const NavMeshBuildSettings& settings = chosen ? *chosen->settings : settings_;
    std::string description;
    // Built is the starting assumption. Empty input or settings with a problem skip the shortcuts
    // below and go on to NavMesh::build, which supplies the error text if it fails.
    origin_ = NavMeshOrigin::Built;
    // Ground exactly as the current mesh's keeps that mesh; ground baked ahead is read, not built.
    if (!input.empty() && settings.problem().empty()) {
        description = BakedNavMesh::describe(input, settings);
        if (mesh_ && description == meshDescription_) origin_ = NavMeshOrigin::Kept;
        else if (auto baked = readBaked(description, settings)) {
            mesh_ = std::move(baked);
            origin_ = NavMeshOrigin::Baked;
        }
    }
    if (origin_ == NavMeshOrigin::Built) {
        std::string error;
        // A failure leaves mesh_ null, so the previous mesh is gone as well and queries find
        // nothing.
        mesh_ = NavMesh::build(input, settings, error);
        if (!mesh_) {
            // Without this the description would outlive its mesh, and bakedFile() would name a
            // file for ground that has none.
            meshDescription_.clear();
            origin_ = NavMeshOrigin::None;
            std::string origin =
                chosen && !chosen->settings.path().empty() ? " (settings \"" + chosen->settings.path() + "\")" : "";
            Log::error(fmt::format("Navigation mesh not built{}: {}", origin, error));
            return false;
        }
    }
    meshDescription_ = std::move(description);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - started;
    const char* how = origin_ == NavMeshOrigin::Baked  ? " (read from its baked file)"
                      : origin_ == NavMeshOrigin::Kept ? " (its ground is unchanged)"
                                                       : "";
    Log::info(
        fmt::format("Navigation mesh built in {:.1f} ms: {} polygons{}", took.count(), mesh_->polygonCount(), how));
    return true;
}

// Returns null to let rebuild() build instead. Only a null that comes with an error text is worth
// a warning.
std::unique_ptr<NavMesh> Navigation::readBaked(const std::string& description, const NavMeshBuildSettings& settings) {
    const std::string file = BakedNavMesh::fileName(description);
    std::string error;
    std::unique_ptr<NavMesh> mesh =
        BakedNavMesh::read(engine_.settings().assetsDir + "/" + file, description, settings, error);
    if (!error.empty()) Log::warning(fmt::format("Baked navigation mesh {} not read, built instead: {}", file, error));
    return mesh;
}

// mesh() brings a stale mesh up to date first. The file name comes from the description, just as
// in readBaked, so a later rebuild over the same ground looks for this very file.
bool Navigation::bake(const std::string& assetsDir) {
    if (!mesh()) {
        Log::error("Navigation mesh not baked: there is no mesh");
        return false;
    }
    const std::string file = BakedNavMesh::fileName(meshDescription_);
    std::string error;
    if (!BakedNavMesh::write(assetsDir + "/" + file, meshDescription_, *mesh_, error)) {
        Log::error(fmt::format("Navigation mesh not baked: {}", error));
        return false;
    }
    Log::info(fmt::format("Navigation mesh baked to {}", file));
    return true;
}

std::string Navigation::bakedFile() const {
    return meshDescription_.empty() ? std::string() : BakedNavMesh::fileName(meshDescription_);
}

// Null after a failed build. The pointer stays owned here and dies when a rebuild replaces the
// mesh, so fetch it anew rather than store it.
const NavMesh* Navigation::mesh() {
    if (stale_) rebuild();
    return mesh_.get();
}

// Half sizes of the search box. Unless set explicitly, a radius of 0.5 and a height of 2 give (1,
// 2, 1).
glm::vec3 Navigation::searchExtents() const {
    if (searchExtents_) return *searchExtents_;
    const NavMeshBuildSettings& s = mesh_ ? mesh_->settings() : settings_;
    return {2.0f * s.agentRadius, s.agentHeight, 2.0f * s.agentRadius};
}

std::optional<glm::vec3> Navigation::nearestPoint(glm::vec3 p, float maxDistance) {
    const NavMesh* m = mesh();
    NavPolyRef poly;
    glm::vec3 onMesh;
    // Written as a negated comparison so that NaN is refused along with negative distances.
    if (!m || !(maxDistance >= 0.0f) || !m->nearest(p, glm::vec3(maxDistance), poly, onMesh)) return std::nullopt;
    // The search covers a box, whose corners lie beyond maxDistance: with 1, a point 0.9 away on
    // both x and z is 1.27 away and is refused here.
    if (glm::distance(p, onMesh) > maxDistance) return std::nullopt;
    return onMesh;
}

std::optional<glm::vec3> Navigation::randomPoint(glm::vec3 center, float radius) {
    const NavMesh* m = mesh();
    NavPolyRef poly;
    glm::vec3 onMesh;
    if (!m || !m->nearest(center, searchExtents(), poly, onMesh)) return std::nullopt;
    glm::vec3 point;
    if (radius > 0.0f && m->randomPointAround(poly, center, radius, engine_.random(), point)) return point;
    // The disc hardly touches the mesh: the point under its centre is the one sure answer.
    glm::vec2 offset(onMesh.x - center.x, onMesh.z - center.z);
    // Only the horizontal offset counts. A negative radius acts as 0, which accepts just a centre
    // straight above or below the mesh.
    if (glm::length(offset) <= std::max(radius, 0.0f)) return onMesh;
    return std::nullopt;
}

// Corners are left empty on Invalid. A Partial path still gets corners, ending at the point it
// reached. path_ is scratch space shared by each call, so calls must not overlap.
NavPathStatus Navigation::findPath(glm::vec3 from, glm::vec3 to, std::vector<glm::vec3>& corners) {
    corners.clear();
    const NavMesh* m = mesh();
    NavPolyRef start, goal;
    glm::vec3 startPos, goalPos, reached;
    if (!m || !m->nearest(from, searchExtents(), start, startPos) || !m->nearest(to, searchExtents(), goal, goalPos))
        return NavPathStatus::Invalid;
    int count = 0;
    NavPathStatus status = m->findPolygons(start, startPos, goal, goalPos, path_.data(), count, reached);
    if (status != NavPathStatus::Invalid) m->straighten(startPos, reached, path_.data(), count, corners);
    return status;
}

void Navigation::addAgent(NavMeshAgent* agent) {
    // An agent listed twice would be stepped twice per update. The list does not own its agents.
    if (std::find(agents_.begin(), agents_.end(), agent) == agents_.end()) agents_.push_back(agent);
}

void Navigation::removeAgent(NavMeshAgent* agent) { std::erase(agents_, agent); }

void Navigation::afterUpdate() {
    const float dt = engine_.time().deltaTime;
    // Indexed, with the size read each round, because a step may add agents and reallocate the
    // vector, which would break iterators.
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        NavMeshAgent* agent = agents_[i];
        guardedCall(agent, "NavMeshAgent step", [&] { agent->step(*this, dt); });
    }
}

} // namespace engine
