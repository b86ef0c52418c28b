#pragma once
#include "platform/content/fields.h"
#include "platform/engine/component.h"
#include "platform/navigation/nav_path_status.h"

#include <glm/glm.hpp>

#include <memory>

namespace engine {

class NavMesh;
class Navigation;

/// Walks its object over the navigation mesh toward a destination, around obstacles, turning to
/// face where it goes. Navigation moves every enabled agent once a frame in scaled time, after
/// the components' onUpdate: the agent speeds up and brakes at `acceleration` so it comes to rest
/// `stoppingDistance` short of its destination. On enabling (and after a rebuild or a move of its
/// transform by other code) it places itself on the mesh point nearest its object; off the mesh
/// it stays where it is. Disabling it forgets its path.
class NavMeshAgent : public Component {
public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    float speed = 3.5f;          ///< top speed, units per second
    float angularSpeed = 120.0f; ///< turning speed, degrees per second
    float acceleration = 8.0f;   ///< units per second squared, speeding up and braking
    float stoppingDistance = 0.0f;
    /// The agent's size. The mesh keeps the agentRadius of its build settings clear of walls; a
    /// wider agent is warned about when placed.
    float radius = 0.5f;
    /// While true the agent brakes to a stop and keeps its path; false walks on.
    bool isStopped = false;

    void visitFields(Fields& f) override {
        f("speed", speed)("angularSpeed", angularSpeed)("acceleration", acceleration);
        f("stoppingDistance", stoppingDistance)("radius", radius);
    }

    /// Plans a path from where the agent stands to the mesh point nearest point and starts
    /// walking it; when no walk leads there (another island), the partial path to the reachable
    /// point nearest it. False, with the old path kept, when the agent is not active and on the
    /// mesh, or point is farther than the search extents from the mesh.
    /// Cost: one A* search over the mesh (over the agent's whole island for an unreachable goal).
    bool setDestination(glm::vec3 point);
    /// Where the current path ends (on the mesh); the agent's own position without a path.
    glm::vec3 destination() const;
    /// Walking distance left along the path (a partial one ends at the reachable point nearest
    /// the goal); 0 without a path, so an agent never given a goal counts as arrived.
    float remainingDistance() const { return hasPath_ ? remaining_ : 0.0f; }
    bool hasPath() const { return hasPath_; }
    /// Complete while the path leads to the goal, Partial while it ends at the reachable point
    /// nearest an unreachable goal, Invalid without a path.
    NavPathStatus pathStatus() const {
        return !hasPath_ ? NavPathStatus::Invalid : partial_ ? NavPathStatus::Partial : NavPathStatus::Complete;
    }
    /// Forgets the path; the agent brakes to a stop where it is.
    void resetPath();
    /// True while the agent is active, enabled and standing on the mesh; places it first if it
    /// was just enabled or the mesh was rebuilt.
    bool isOnNavMesh();
    /// Moves the agent at once to the mesh point nearest point, dropping its path; false (and
    /// nothing moves) when no mesh lies within the search extents of point.
    bool warp(glm::vec3 point);
    /// How fast and where the agent moved in its last step, units per second.
    glm::vec3 velocity() const { return velocity_; }

    void onEnable() override;
    void onDisable() override;

private:
    friend class Navigation;
    struct Walk;
    /// Places the agent again if the mesh was rebuilt or its transform moved; false when off mesh.
    bool sync(Navigation& navigation);
    void place(Navigation& navigation, glm::vec3 where, bool keepPath, bool warnIfOff);
    bool plan(Navigation& navigation, glm::vec3 goal);
    int measure();
    void step(Navigation& navigation, float dt);
    void face(glm::vec3 direction, float dt);
    void stand(glm::vec3 p);
    void stop();

    std::unique_ptr<Walk> walk_;    ///< the path corridor, made with the agent so walking never allocates
    const NavMesh* mesh_ = nullptr; ///< the mesh placed on; valid while meshVersion_ matches
    int meshVersion_ = -1;
    bool onMesh_ = false;
    bool hasPath_ = false;
    bool pathComplete_ = false;
    bool partial_ = false; ///< the goal lies on another island
    glm::vec3 goal_{0.0f};
    glm::vec3 written_{0.0f}; ///< the transform position the agent last set or saw
    float remaining_ = 0.0f;
    float currentSpeed_ = 0.0f;
    glm::vec3 velocity_{0.0f};
};

} // namespace engine
