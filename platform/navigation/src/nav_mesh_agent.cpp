#include "platform/navigation/nav_mesh_agent.h"

#include "nav_mesh.h"
#include "platform/content/type_registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/navigation/navigation.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine {

SPIDER_COMPONENT(NavMeshAgent);

struct NavMeshAgent::Walk {
    NavCorridor corridor;
};

namespace {

constexpr int maxCorners = NavMesh::maxPathPolygons + 1;
constexpr float arrivalSlack = 1e-3f;   // this close to the stopping distance counts as there
constexpr float movedTolerance = 1e-4f; // a transform farther than this from where the agent left it was moved

// Corner buffers shared by every agent: agents step one at a time on the main thread.
struct Corners {
    glm::vec3 points[maxCorners];
    NavPolyRef path[NavMesh::maxPathPolygons];
    glm::vec3 at(int i) const { return points[i]; }
};
Corners& corners() {
    static Corners c;
    return c;
}

} // namespace

NavMeshAgent::NavMeshAgent() : walk_(std::make_unique<Walk>()) {}
NavMeshAgent::~NavMeshAgent() = default;

void NavMeshAgent::onEnable() {
    meshVersion_ = -1; // placed on its first use
    onMesh_ = false;
    hasPath_ = false;
    stop();
    navigation().addAgent(this);
}

void NavMeshAgent::onDisable() {
    onMesh_ = false;
    hasPath_ = false;
    stop();
    if (Engine* e = Engine::currentOrNull())
        if (Navigation* n = e->findService<Navigation>()) n->removeAgent(this);
}

void NavMeshAgent::stop() {
    currentSpeed_ = 0.0f;
    velocity_ = glm::vec3(0.0f);
}

bool NavMeshAgent::sync(Navigation& nav) {
    if (!isActiveAndEnabled()) return false;
    const NavMesh* mesh = nav.mesh();
    glm::vec3 here = transform().position();
    if (meshVersion_ != nav.meshVersion()) {
        const bool firstPlacement = meshVersion_ < 0;
        meshVersion_ = nav.meshVersion();
        mesh_ = mesh;
        place(nav, here, !firstPlacement, true);
    } else if (glm::distance(here, written_) > movedTolerance) {
        place(nav, here, true, false);
    }
    return onMesh_;
}

void NavMeshAgent::place(Navigation& nav, glm::vec3 where, bool keepPath, bool warnIfOff) {
    written_ = where;
    onMesh_ = false;
    stop();
    NavPolyRef poly;
    glm::vec3 onMesh;
    if (!mesh_ || !mesh_->nearest(where, nav.searchExtents(), poly, onMesh)) {
        hasPath_ = false;
        // Without any mesh the build has already said why.
        if (mesh_ && warnIfOff)
            Log::warning(
                fmt::format("NavMeshAgent on \"{}\" is not close enough to the navigation mesh", gameObject().path()));
        return;
    }
    walk_->corridor.reset(poly, onMesh);
    onMesh_ = true;
    stand(onMesh);
    // The mesh keeps only its own agentRadius clear; a wider agent would brush through walls.
    if (warnIfOff && radius > mesh_->settings().agentRadius + 1e-3f)
        Log::warning(fmt::format("NavMeshAgent on \"{}\" has radius {} but the navigation mesh keeps only {} clear",
                                 gameObject().path(), radius, mesh_->settings().agentRadius));
    if (!keepPath || !hasPath_ || !plan(nav, goal_)) hasPath_ = false;
}

bool NavMeshAgent::plan(Navigation& nav, glm::vec3 goal) {
    NavPolyRef goalPoly;
    glm::vec3 goalPos;
    if (!mesh_->nearest(goal, nav.searchExtents(), goalPoly, goalPos)) return false;
    NavCorridor& corridor = walk_->corridor;
    const NavPolyRef start = corridor.firstPoly();
    // A goal on another island gets the partial path to the reachable point nearest it.
    const bool sameIsland = mesh_->islandOf(goalPoly) == mesh_->islandOf(start);
    Corners& c = corners();
    int count = 0;
    glm::vec3 reached;
    NavPathStatus status = mesh_->findPolygons(start, corridor.position(), goalPoly, goalPos, c.path, count, reached);
    if (status == NavPathStatus::Invalid) return false;
    corridor.setPath(reached, c.path, count);
    goal_ = goalPos;
    // Same island but not reached: the path was longer than one search holds; more follows.
    pathComplete_ = status == NavPathStatus::Complete || !sameIsland;
    partial_ = !sameIsland;
    hasPath_ = true;
    measure();
    return true;
}

// Corners of the path ahead into the shared buffer; sets remaining_ from them.
int NavMeshAgent::measure() {
    NavCorridor& corridor = walk_->corridor;
    Corners& c = corners();
    bool end = false;
    int n = corridor.corners(*mesh_, c.points, maxCorners, end);
    glm::vec3 from = corridor.position();
    float distance = 0.0f;
    for (int i = 0; i < n; ++i) {
        distance += glm::distance(from, c.at(i));
        from = c.at(i);
    }
    if (n == maxCorners && !end) distance += glm::distance(from, corridor.target());
    remaining_ = distance;
    return n;
}

bool NavMeshAgent::setDestination(glm::vec3 point) {
    if (!isActiveAndEnabled()) return false;
    Navigation& nav = navigation();
    return sync(nav) && plan(nav, point);
}

glm::vec3 NavMeshAgent::destination() const { return hasPath_ ? goal_ : transform().position(); }

void NavMeshAgent::resetPath() {
    hasPath_ = false;
    stop();
}

bool NavMeshAgent::isOnNavMesh() { return isActiveAndEnabled() && sync(navigation()); }

bool NavMeshAgent::warp(glm::vec3 point) {
    if (!isActiveAndEnabled()) return false;
    Navigation& nav = navigation();
    sync(nav);
    NavPolyRef poly;
    glm::vec3 onMesh;
    if (!mesh_ || !mesh_->nearest(point, nav.searchExtents(), poly, onMesh)) return false;
    walk_->corridor.reset(poly, onMesh);
    onMesh_ = true;
    hasPath_ = false;
    stop();
    stand(onMesh);
    return true;
}

void NavMeshAgent::stand(glm::vec3 p) {
    transform().setPosition(p);
    written_ = transform().position();
}

void NavMeshAgent::step(Navigation& nav, float dt) {
    if (!sync(nav) || dt <= 0.0f) return;
    if (!hasPath_) {
        stop();
        return;
    }
    int n = measure();
    if (!pathComplete_ && remaining_ <= stoppingDistance + arrivalSlack) {
        if (!plan(nav, goal_)) hasPath_ = false;
        if (!hasPath_) return stop();
        n = measure();
    }
    const float left = std::max(0.0f, remaining_ - stoppingDistance);
    // The speed from which braking at `acceleration` ends exactly at the stopping distance.
    const float wanted =
        isStopped ? 0.0f : std::min(std::max(speed, 0.0f), std::sqrt(2.0f * std::max(acceleration, 0.0f) * left));
    const float change = std::max(acceleration, 0.0f) * dt;
    currentSpeed_ = std::clamp(wanted, currentSpeed_ - change, currentSpeed_ + change);
    float travel = std::min(currentSpeed_ * dt, left);

    NavCorridor& corridor = walk_->corridor;
    const Corners& c = corners();
    const glm::vec3 start = corridor.position();
    float walked = 0.0f;
    // Corner by corner, so a step that rounds a corner follows the path instead of cutting it.
    for (int i = 0; i < n && travel > 0.0f; ++i) {
        glm::vec3 from = corridor.position();
        float segment = glm::distance(from, c.at(i));
        float part = std::min(segment, travel);
        glm::vec3 to = part >= segment ? c.at(i) : from + (c.at(i) - from) * (part / segment);
        corridor.moveTo(*mesh_, to);
        travel -= part;
        walked += part;
    }
    const glm::vec3 end = corridor.position();
    velocity_ = (end - start) / dt;
    remaining_ = std::max(0.0f, remaining_ - walked);
    if (remaining_ <= stoppingDistance + arrivalSlack) currentSpeed_ = 0.0f;
    stand(end);
    face(end - start, dt);
}

void NavMeshAgent::face(glm::vec3 direction, float dt) {
    direction.y = 0.0f;
    if (glm::length(direction) < 1e-6f) return;
    const glm::quat target = glm::quatLookAt(glm::normalize(direction), glm::vec3(0, 1, 0));
    const glm::quat now = transform().rotation();
    const float angle = 2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(now, target))));
    const float turn = glm::radians(std::max(angularSpeed, 0.0f)) * dt;
    transform().setRotation(angle <= turn ? target : glm::slerp(now, target, turn / angle));
}

} // namespace engine
