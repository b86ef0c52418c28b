#include "platform/render/primitive_mesh.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace engine {

namespace {

// Faces around a round shape and rings down a sphere, at full and coarse detail. Segments are
// multiples of 4 so the shapes reach their full width on both axes; rings stay even so the
// capsule can split its sphere at the equator.
constexpr int roundSegments[meshDetailCount] = {12, 8};
constexpr int sphereRings[meshDetailCount] = {8, 4};

MeshData buildBox() {
    MeshData mesh;
    for (int i = 0; i < 8; ++i) mesh.addCorner({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
    // Corner i has x from bit 0, y from bit 1, z from bit 2; each face counter-clockwise from outside.
    mesh.addQuad(1, 3, 7, 5); // +X
    mesh.addQuad(0, 4, 6, 2); // -X
    mesh.addQuad(2, 6, 7, 3); // +Y
    mesh.addQuad(0, 1, 5, 4); // -Y
    mesh.addQuad(4, 5, 7, 6); // +Z
    mesh.addQuad(0, 2, 3, 1); // -Z
    return mesh;
}

MeshData buildPlane() {
    MeshData mesh;
    auto a = mesh.addCorner({-0.5f, 0, 0.5f}), b = mesh.addCorner({0.5f, 0, 0.5f});
    auto c = mesh.addCorner({0.5f, 0, -0.5f}), d = mesh.addCorner({-0.5f, 0, -0.5f});
    mesh.addQuad(a, b, c, d);
    return mesh;
}

// Quarter circles of a sphere of radius 0.5 from the top down, each lifted by its own offset.
std::vector<LatheRing> roundProfile(float upperOffset, float lowerOffset, int rings) {
    std::vector<LatheRing> profile;
    for (int i = 0; i <= rings; ++i) {
        float theta = glm::pi<float>() * static_cast<float>(i) / static_cast<float>(rings);
        if (i * 2 == rings) {
            profile.push_back({0.5f, upperOffset});
            if (lowerOffset != upperOffset) profile.push_back({0.5f, lowerOffset}); // the capsule's middle
            continue;
        }
        float offset = i * 2 < rings ? upperOffset : lowerOffset;
        profile.push_back({0.5f * std::sin(theta), 0.5f * std::cos(theta) + offset});
    }
    profile.front().radius = profile.back().radius = 0.0f;
    return profile;
}

} // namespace

MeshData buildLathe(const std::vector<LatheRing>& profile, int segments) {
    MeshData mesh;
    // The first corner of each ring; a ring of radius 0 is a single corner on the axis.
    std::vector<std::uint32_t> firstCorner;
    for (const LatheRing& ring : profile) {
        firstCorner.push_back(static_cast<std::uint32_t>(mesh.positions.size()));
        int corners = ring.radius == 0.0f ? 1 : segments;
        for (int j = 0; j < corners; ++j) {
            float phi = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(segments);
            mesh.addCorner({ring.radius * std::cos(phi), ring.y, ring.radius * std::sin(phi)});
        }
    }
    auto corner = [&](std::size_t k, int j) {
        return profile[k].radius == 0.0f ? firstCorner[k] : firstCorner[k] + static_cast<std::uint32_t>(j % segments);
    };
    for (std::size_t k = 0; k + 1 < profile.size(); ++k) {
        bool upperOnAxis = profile[k].radius == 0.0f, lowerOnAxis = profile[k + 1].radius == 0.0f;
        if (upperOnAxis && lowerOnAxis) continue;
        for (int j = 0; j < segments; ++j) {
            auto a = corner(k + 1, j + 1), b = corner(k + 1, j), c = corner(k, j), d = corner(k, j + 1);
            if (upperOnAxis) mesh.addTriangle(a, b, c);
            else if (lowerOnAxis) mesh.addTriangle(a, c, d);
            else mesh.addQuad(a, b, c, d);
        }
    }
    return mesh;
}

float primitiveBoundingRadius(PrimitiveMesh shape) {
    switch (shape) {
    case PrimitiveMesh::Box: return 0.8660254f;
    case PrimitiveMesh::Sphere: return 0.5f;
    case PrimitiveMesh::Capsule: return 1.0f;
    case PrimitiveMesh::Cylinder: return 1.1180340f;
    case PrimitiveMesh::Cone: return 0.7071068f;
    case PrimitiveMesh::Plane: return 0.7071068f;
    }
    return 1.2f;
}

MeshData buildPrimitiveMesh(PrimitiveMesh shape, MeshDetail detail) {
    const int segments = roundSegments[static_cast<int>(detail)], rings = sphereRings[static_cast<int>(detail)];
    switch (shape) {
    case PrimitiveMesh::Box: return buildBox();
    case PrimitiveMesh::Sphere: return buildLathe(roundProfile(0.0f, 0.0f, rings), segments);
    case PrimitiveMesh::Capsule: return buildLathe(roundProfile(0.5f, -0.5f, rings), segments);
    case PrimitiveMesh::Cylinder: return buildLathe({{0, 1}, {0.5f, 1}, {0.5f, -1}, {0, -1}}, segments);
    case PrimitiveMesh::Cone: return buildLathe({{0, 0.5f}, {0.5f, -0.5f}, {0, -0.5f}}, segments);
    case PrimitiveMesh::Plane: return buildPlane();
    }
    return buildBox();
}

} // namespace engine
