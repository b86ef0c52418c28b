/*
 * Turns boxes, spheres and capsules into the two things a mesh build takes: outward-wound
 * triangles to walk on and convex prisms to cut away. Adding and carving start from the same
 * corner and ring points; adding joins them up through addTriangle, while carving flattens them
 * onto the ground and keeps their hull and height range. Calls only append, and overlapping shapes
 * are not merged.
 */
#include "nav_mesh_input.h"

#include "platform/physics/collider_shape.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr int capsuleSides = 12; // around the axis
constexpr int capsuleRings = 3;  // from the equator to a pole, per half sphere

// Bit 0 of a corner's index picks +x, bit 1 +y and bit 2 +z, so corner 5 is (+x, -y, +z). The face
// table in addBox depends on this numbering.
std::array<glm::vec3, 8> boxCorners(const glm::mat4& toWorld, glm::vec3 center, glm::vec3 size) {
    std::array<glm::vec3, 8> out;
    glm::vec3 h = size * 0.5f;
    for (int i = 0; i < 8; ++i) {
        glm::vec3 local = center + glm::vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
        out[static_cast<std::size_t>(i)] = glm::vec3(toWorld * glm::vec4(local, 1.0f));
    }
    return out;
}

// Rings of a capsule's surface from pole to pole; every ring has capsuleSides points.
std::vector<glm::vec3> capsuleRingsOf(glm::vec3 center, glm::quat rotation, float radius, float halfHeight, int axis) {
    glm::vec3 along(0.0f), side1(0.0f), side2(0.0f);
    along[axis] = 1.0f;
    side1[(axis + 1) % 3] = 1.0f;
    side2[(axis + 2) % 3] = 1.0f;
    std::vector<glm::vec3> points;
    for (int ring = -capsuleRings; ring <= capsuleRings; ++ring) {
        // The equator ring appears twice, once per half sphere, which makes the straight part.
        for (int half : {-1, 1}) {
            // Rings below the equator belong to the lower half and those above it to the upper, so
            // with 3 rings per half the order is -3, -2, -1, 0, 0, 1, 2, 3: 8 rings, 96 points.
            if ((ring < 0 && half > 0) || (ring > 0 && half < 0)) continue;
            // Ring 1 of 3 lies at 30 degrees: 0.87 of the full radius wide, and raised by half the
            // radius plus halfHeight.
            float latitude = static_cast<float>(ring) / capsuleRings * std::numbers::pi_v<float> * 0.5f;
            float ringRadius = radius * std::cos(latitude);
            glm::vec3 middle = along * (radius * std::sin(latitude) + halfHeight * static_cast<float>(half));
            for (int s = 0; s < capsuleSides; ++s) {
                float angle = static_cast<float>(s) / capsuleSides * 2.0f * std::numbers::pi_v<float>;
                glm::vec3 local = middle + (side1 * std::cos(angle) + side2 * std::sin(angle)) * ringRadius;
                points.push_back(center + rotation * local);
            }
        }
    }
    return points;
}

// Twice the signed area of the triangle o, a, b: positive for a left turn at a, zero when the
// three are in line.
float cross2(glm::vec2 o, glm::vec2 a, glm::vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Andrew's monotone chain; the hull comes out counter-clockwise without repeated points.
std::vector<glm::vec2> convexHull(std::vector<glm::vec2> points) {
    if (points.size() < 3) return points;
    std::sort(points.begin(), points.end(),
              [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<glm::vec2> hull(points.size() * 2);
    std::size_t k = 0;
    // The lower chain, by rising x. Popping on zero too drops duplicates and points in the middle
    // of an edge.
    for (std::size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && cross2(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
        hull[k++] = points[i];
    }
    // The upper chain, back by falling x. The limit in lower keeps its pops from eating into the
    // finished lower chain.
    for (std::size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && cross2(hull[k - 2], hull[k - 1], points[i - 1]) <= 0.0f) --k;
        hull[k++] = points[i - 1];
    }
    // The upper chain ends on the starting point again, so the last entry goes. Points exactly in
    // one line leave 2 here, which carve() rejects.
    hull.resize(k - 1);
    return hull;
}

} // namespace

void NavMeshInput::addTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 outside) {
    glm::vec3 normal = glm::cross(b - a, c - a);
    // A triangle without area has no slope to judge and nothing to stand on.
    if (glm::dot(normal, normal) < 1e-12f) return;
    // Taken before the insert, so it is the index of a. Each triangle gets three vertices of its
    // own, shared with no other.
    auto first = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    bool facesOut = glm::dot(normal, outside) >= 0.0f;
    triangles.insert(triangles.end(), {first, facesOut ? first + 1 : first + 2, facesOut ? first + 2 : first + 1});
}

void NavMeshInput::addBox(const glm::mat4& toWorld, glm::vec3 center, glm::vec3 size) {
    auto c = boxCorners(toWorld, center, size);
    glm::vec3 middle(toWorld * glm::vec4(center, 1.0f));
    // Each face as four corner indices (bit 0 = +x, bit 1 = +y, bit 2 = +z) going round its edge.
    static constexpr int faces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                        {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    for (const auto& f : faces) {
        // Measured from the transformed corners, so it still points outward when toWorld mirrors
        // the box and flips the winding.
        glm::vec3 out = (c[f[0]] + c[f[2]]) * 0.5f - middle;
        addTriangle(c[f[0]], c[f[1]], c[f[2]], out);
        addTriangle(c[f[0]], c[f[2]], c[f[3]], out);
    }
}

void NavMeshInput::addCapsule(glm::vec3 center, glm::quat rotation, float radius, float halfHeight, int axis) {
    std::vector<glm::vec3> p = capsuleRingsOf(center, rotation, radius, halfHeight, axis);
    glm::vec3 along = rotation * glm::vec3(axis == 0, axis == 1, axis == 2);
    // The direction from the nearest point of the capsule's inner axis segment to the triangle's
    // middle: sideways on the cylinder, radial on the caps. halfHeight must not be negative, or
    // the clamp's limits would cross.
    auto outside = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c) {
        glm::vec3 mid = (a + b + c) / 3.0f;
        float t = std::clamp(glm::dot(mid - center, along), -halfHeight, halfHeight);
        return mid - (center + along * t);
    };
    const std::size_t rings = p.size() / capsuleSides;
    for (std::size_t r = 0; r + 1 < rings; ++r) {
        for (std::size_t s = 0; s < capsuleSides; ++s) {
            std::size_t s2 = (s + 1) % capsuleSides;
            glm::vec3 a = p[r * capsuleSides + s], b = p[r * capsuleSides + s2];
            glm::vec3 c = p[(r + 1) * capsuleSides + s2], d = p[(r + 1) * capsuleSides + s];
            // Triangles collapsing at the poles (and on a sphere's doubled equator) are dropped.
            addTriangle(a, b, c, outside(a, b, c));
            addTriangle(a, c, d, outside(a, c, d));
        }
    }
}

namespace {
// Rotates first, then translates, with no scale. Callers double halfExtents because boxCorners
// expects full sizes.
glm::mat4 placement(const ColliderShape& shape) {
    return glm::translate(glm::mat4(1.0f), shape.position) * glm::mat4_cast(shape.rotation);
}
} // namespace

void NavMeshInput::addShape(const ColliderShape& shape) {
    switch (shape.kind) {
    case ShapeKind::Box: addBox(placement(shape), glm::vec3(0.0f), shape.halfExtents * 2.0f); break;
    case ShapeKind::Sphere: addCapsule(shape.position, shape.rotation, shape.radius, 0.0f, 1); break;
    case ShapeKind::Capsule:
        addCapsule(shape.position, shape.rotation, shape.radius, shape.halfHeight, shape.axis);
        break;
    }
}

void NavMeshInput::carveShape(const ColliderShape& shape) {
    switch (shape.kind) {
    case ShapeKind::Box: carveBox(placement(shape), glm::vec3(0.0f), shape.halfExtents * 2.0f); break;
    case ShapeKind::Sphere: carveCapsule(shape.position, shape.rotation, shape.radius, 0.0f, 1); break;
    case ShapeKind::Capsule:
        carveCapsule(shape.position, shape.rotation, shape.radius, shape.halfHeight, shape.axis);
        break;
    }
}

void NavMeshInput::carve(std::span<const glm::vec3> points) {
    if (points.empty()) return;
    Carve carve;
    carve.minY = carve.maxY = points[0].y;
    std::vector<glm::vec2> ground;
    for (glm::vec3 p : points) {
        ground.push_back({p.x, p.z});
        carve.minY = std::min(carve.minY, p.y);
        carve.maxY = std::max(carve.maxY, p.y);
    }
    carve.footprint = convexHull(std::move(ground));
    // Fewer than three hull points enclose no ground, as when all the points stand in one vertical
    // plane; such a carve is dropped.
    if (carve.footprint.size() >= 3) carves.push_back(std::move(carve));
}

void NavMeshInput::carveBox(const glm::mat4& toWorld, glm::vec3 center, glm::vec3 size) {
    auto corners = boxCorners(toWorld, center, size);
    carve(corners);
}

void NavMeshInput::carveCapsule(glm::vec3 center, glm::quat rotation, float radius, float halfHeight, int axis) {
    carve(capsuleRingsOf(center, rotation, radius, halfHeight, axis));
}

void NavMeshInput::bounds(glm::vec3& min, glm::vec3& max) const {
    // Starting from a real vertex instead of zero keeps the origin out of the bounds when the
    // geometry lies far from it.
    min = max = vertices.empty() ? glm::vec3(0.0f) : vertices[0];
    for (glm::vec3 v : vertices) {
        min = glm::min(min, v);
        max = glm::max(max, v);
    }
}

} // namespace engine
