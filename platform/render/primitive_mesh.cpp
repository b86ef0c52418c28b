/*
 * Generates the built-in shapes. Boxes and planes are written out as quads, while the round shapes
 * are a profile of rings turned around the Y axis by buildLathe, which picks fans or quads by
 * testing for a radius of exactly 0. Faces are wound counter-clockwise seen from outside, because
 * the mesh derives its normals from that order.
 */
#include "platform/render/primitive_mesh.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace engine {

namespace {

constexpr int roundSegments = 12;
constexpr int sphereRings = 8; // even, so the capsule can split it at the equator

MeshData buildBox() {
    MeshData mesh;
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.0f, -1.0f}) {
            glm::vec3 n = axes[axis] * sign;
            glm::vec3 u = axes[(axis + 1) % 3] * 0.5f;
            glm::vec3 v = glm::cross(n, u); // u x v == n / 2 keeps the winding counter-clockwise
            glm::vec3 c = n * 0.5f;
            // u and v are each half a unit long, so c plus or minus both lands on the cube's
            // corners at 0.5.
            mesh.addFlatQuad(c - u - v, c + u - v, c + u + v, c - u + v);
        }
    }
    return mesh;
}

MeshData buildPlane() {
    MeshData mesh;
    mesh.addFlatQuad({-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, -0.5f});
    return mesh;
}

// Quarter circles of a sphere of radius 0.5 from the top down, each lifted by its own offset.
std::vector<LatheRing> roundProfile(float upperOffset, float lowerOffset) {
    std::vector<LatheRing> profile;
    for (int i = 0; i <= sphereRings; ++i) {
        float theta = glm::pi<float>() * static_cast<float>(i) / sphereRings;
        // The equator is handled apart because the two offsets meet there. A capsule (0.5, -0.5)
        // gets rings at y 0.5 and -0.5, which form its straight middle between poles at 1 and -1;
        // a sphere gets one ring.
        if (i * 2 == sphereRings) {
            profile.push_back({0.5f, upperOffset});
            if (lowerOffset != upperOffset) profile.push_back({0.5f, lowerOffset}); // the capsule's middle
            continue;
        }
        float offset = i * 2 < sphereRings ? upperOffset : lowerOffset;
        profile.push_back({0.5f * std::sin(theta), 0.5f * std::cos(theta) + offset});
    }
    // The sine of a float pi is not exactly 0, and buildLathe needs an exact 0 to close the poles
    // with triangles.
    profile.front().radius = profile.back().radius = 0.0f;
    return profile;
}

} // namespace

MeshData buildLathe(const std::vector<LatheRing>& profile, int segments) {
    MeshData mesh;
    auto at = [&](const LatheRing& ring, int j) {
        // The modulo brings the last column back to angle 0, so the seam uses the very same
        // positions as the start.
        float phi = glm::two_pi<float>() * static_cast<float>(j % segments) / static_cast<float>(segments);
        return glm::vec3(ring.radius * std::cos(phi), ring.y, ring.radius * std::sin(phi));
    };
    for (std::size_t k = 0; k + 1 < profile.size(); ++k) {
        const LatheRing& upper = profile[k];
        const LatheRing& lower = profile[k + 1];
        // Two neighbouring rings on the axis span no surface.
        if (upper.radius == 0.0f && lower.radius == 0.0f) continue;
        for (int j = 0; j < segments; ++j) {
            glm::vec3 a = at(lower, j + 1), b = at(lower, j), c = at(upper, j), d = at(upper, j + 1);
            // On the axis the ring's two corners coincide, so one triangle replaces the quad.
            if (upper.radius == 0.0f) mesh.addFlatTriangle(a, b, c);
            else if (lower.radius == 0.0f) mesh.addFlatTriangle(a, c, d);
            else mesh.addFlatQuad(a, b, c, d);
        }
    }
    return mesh;
}

MeshData buildPrimitiveMesh(PrimitiveMesh shape) {
    switch (shape) {
    case PrimitiveMesh::Box: return buildBox();
    case PrimitiveMesh::Sphere: return buildLathe(roundProfile(0.0f, 0.0f), roundSegments);
    case PrimitiveMesh::Capsule: return buildLathe(roundProfile(0.5f, -0.5f), roundSegments);
    case PrimitiveMesh::Cylinder: return buildLathe({{0, 1}, {0.5f, 1}, {0.5f, -1}, {0, -1}}, roundSegments);
    case PrimitiveMesh::Cone: return buildLathe({{0, 0.5f}, {0.5f, -0.5f}, {0, -0.5f}}, roundSegments);
    case PrimitiveMesh::Plane: return buildPlane();
    }
    // Reached only by a value outside the enum.
    return buildBox();
}

} // namespace engine
