#include "platform/render/primitive_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

using namespace engine;

namespace {

struct ShapeCase {
    PrimitiveMesh shape;
    const char* name;
    glm::vec3 min, max;
    bool closed;
};

const ShapeCase shapes[] = {
    {PrimitiveMesh::Box, "Box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
    {PrimitiveMesh::Sphere, "Sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
    {PrimitiveMesh::Capsule, "Capsule", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, true},
    {PrimitiveMesh::Cylinder, "Cylinder", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, true},
    {PrimitiveMesh::Cone, "Cone", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
    {PrimitiveMesh::Plane, "Plane", {-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}, false},
};

using Key = std::tuple<long, long, long>;
Key keyOf(glm::vec3 p) { return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)}; }

TEST(PrimitiveMeshTest, EveryShapeFillsItsUnitBoundsWithOutwardCounterClockwiseFaces) {
    for (const ShapeCase& c : shapes) {
        SCOPED_TRACE(c.name);
        MeshData mesh = buildPrimitiveMesh(c.shape);
        ASSERT_GT(mesh.triangleCount(), 0u);
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const MeshVertex& v : mesh.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        }
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(lo[axis], c.min[axis], 1e-4f) << "axis " << axis;
            EXPECT_NEAR(hi[axis], c.max[axis], 1e-4f) << "axis " << axis;
        }
        for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
            ASSERT_LT(mesh.indices[t + 2], mesh.vertices.size());
            const MeshVertex& a = mesh.vertices[mesh.indices[t]];
            const MeshVertex& b = mesh.vertices[mesh.indices[t + 1]];
            const MeshVertex& d = mesh.vertices[mesh.indices[t + 2]];
            glm::vec3 winding = glm::cross(b.position - a.position, d.position - a.position);
            ASSERT_GT(glm::length(winding), 1e-7f) << "no degenerate triangles";
            glm::vec3 face = glm::normalize(winding);
            EXPECT_GT(glm::dot(face, a.normal), 0.999f) << "flat faces: the normal follows the winding";
            glm::vec3 centroid = (a.position + b.position + d.position) / 3.0f;
            if (c.closed) EXPECT_GT(glm::dot(face, centroid), 0.0f) << "faces point away from the centre";
            else EXPECT_GT(face.y, 0.999f) << "the plane faces up";
        }
    }
}

// Every edge of a closed surface is shared by exactly two triangles, walked in opposite
// directions: no holes, no missing caps, no flipped face.
TEST(PrimitiveMeshTest, ClosedShapesAreWatertight) {
    for (const ShapeCase& c : shapes) {
        if (!c.closed) continue;
        SCOPED_TRACE(c.name);
        MeshData mesh = buildPrimitiveMesh(c.shape);
        std::map<std::pair<Key, Key>, int> directed;
        for (std::size_t t = 0; t < mesh.indices.size(); t += 3)
            for (int e = 0; e < 3; ++e) {
                Key from = keyOf(mesh.vertices[mesh.indices[t + e]].position);
                Key to = keyOf(mesh.vertices[mesh.indices[t + (e + 1) % 3]].position);
                ++directed[{from, to}];
            }
        for (const auto& [edge, count] : directed) {
            EXPECT_EQ(count, 1) << "an edge walked twice the same way";
            auto back = directed.find({edge.second, edge.first});
            EXPECT_TRUE(back != directed.end() && back->second == 1) << "an open edge";
        }
    }
}

TEST(PrimitiveMeshTest, LatheSkipsSpansBetweenTwoAxisPoints) {
    MeshData mesh = buildLathe({{0, 1}, {0, 0.5f}, {0.5f, 0}, {0, 0}}, 6);
    EXPECT_EQ(mesh.triangleCount(), 12u) << "one fan below the point at 0.5, one cap";
}

} // namespace
