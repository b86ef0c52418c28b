// Private to platform/navigation: its own sources (and its tests) include this; nothing else can.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <span>
#include <vector>

namespace engine {

struct ColliderShape;

/// The world-space geometry a navigation mesh is built from: walkable triangles (whose slope
/// decides where one can stand) and volumes carved out of the result. Filled by the surfaces and
/// obstacles of a scene, then handed to NavMesh::build.
struct NavMeshInput {
    /// A convex prism carved out of the mesh: a footprint on the ground plane between two heights.
    struct Carve {
        std::vector<glm::vec2> footprint; ///< convex, (x, z) in world units
        float minY = 0.0f;
        float maxY = 0.0f;
    };

    std::vector<glm::vec3> vertices;
    std::vector<int> triangles; ///< three vertex indices each, wound counter-clockwise seen from outside
    std::vector<Carve> carves;

    /// Adds the twelve triangles of a box given in the local space of toWorld.
    void addBox(const glm::mat4& toWorld, glm::vec3 center, glm::vec3 size);
    /// Adds a low-poly capsule in world space: two half spheres of radius joined by a cylinder
    /// halfHeight either side of center along the rotated local axis (0 X, 1 Y, 2 Z). A
    /// halfHeight of 0 makes a sphere.
    void addCapsule(glm::vec3 center, glm::quat rotation, float radius, float halfHeight, int axis);
    /// Adds the surface of a collider's world shape.
    void addShape(const ColliderShape& shape);
    /// Adds one triangle; outside says which side faces out (its winding is fixed to match).
    void addTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 outside);
    /// Carves out the convex hull of world points, seen from above, between their lowest and
    /// highest point.
    void carve(std::span<const glm::vec3> points);
    /// Carves out the volume of a box given in the local space of toWorld.
    void carveBox(const glm::mat4& toWorld, glm::vec3 center, glm::vec3 size);
    /// Carves out the volume of a capsule given as for addCapsule.
    void carveCapsule(glm::vec3 center, glm::quat rotation, float radius, float halfHeight, int axis);

    /// Carves out the volume of a collider's world shape.
    void carveShape(const ColliderShape& shape);

    bool empty() const { return triangles.empty(); }
    /// World bounds of the triangles; meaningless while empty().
    void bounds(glm::vec3& min, glm::vec3& max) const;
};

} // namespace engine
