/*
 * Builds the primitive meshes at full and coarse detail and checks their geometry numerically. One
 * table of expected bounds drives both the bounds and facing test and the watertightness test,
 * which covers only its closed entries. Two smaller tests compare corner counts between detail
 * levels and count the triangles of a hand-written lathe profile. The tests share only constant
 * tables and build their own meshes, so they can run in any order.
 */
#include "platform/render/primitive_mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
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
// Rounds to a grid of 1e-4 so corners stored separately at the same place compare equal: 0.5 and
// 0.49999 both give 5000. Without it, a seam with duplicated corners would look like an open edge.
Key keyOf(glm::vec3 p) { return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)}; }

const MeshDetail details[] = {MeshDetail::Full, MeshDetail::Coarse};

TEST(PrimitiveMeshTest, EveryShapeFillsItsBoundsWithOutwardCounterClockwiseFaces) {
    for (const ShapeCase& c : shapes)
        for (MeshDetail detail : details) {
            SCOPED_TRACE(std::string(c.name) + (detail == MeshDetail::Coarse ? " coarse" : " full"));
            MeshData mesh = buildPrimitiveMesh(c.shape, detail);
            ASSERT_GT(mesh.triangleCount(), 0u);
            ASSERT_EQ(mesh.indices.size() % 3, 0u);
            float farthest = 0.0f;
            for (glm::vec3 p : mesh.positions) farthest = std::max(farthest, glm::length(p));
            // Compared both ways, so a radius that is too large fails as well as one that cuts
            // corners off. For the box the farthest corner lies at sqrt(0.75), about 0.866.
            EXPECT_NEAR(farthest, primitiveBoundingRadius(c.shape), 1e-4f) << "the culling sphere is tight";
            glm::vec3 lo(1e9f), hi(-1e9f);
            for (glm::vec3 p : mesh.positions) {
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_NEAR(lo[axis], c.min[axis], 1e-4f) << "axis " << axis;
                EXPECT_NEAR(hi[axis], c.max[axis], 1e-4f) << "axis " << axis;
            }
            for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
                // A fatal check, because the lines below read positions through these indices.
                for (int k = 0; k < 3; ++k) ASSERT_LT(mesh.indices[t + k], mesh.positions.size());
                glm::vec3 a = mesh.positions[mesh.indices[t]], b = mesh.positions[mesh.indices[t + 1]],
                          d = mesh.positions[mesh.indices[t + 2]];
                // Its length is twice the triangle's area. The check on it must come before
                // normalize, which would divide by zero for a collapsed triangle.
                glm::vec3 winding = glm::cross(b - a, d - a);
                ASSERT_GT(glm::length(winding), 1e-7f) << "no degenerate triangles";
                glm::vec3 face = glm::normalize(winding);
                glm::vec3 centroid = (a + b + d) / 3.0f;
                // The sign test works because the closed shapes are convex around the origin. The
                // plane passes through the origin, so its dot product would be 0 and it needs its
                // own test.
                if (c.closed) EXPECT_GT(glm::dot(face, centroid), 0.0f) << "faces point away from the centre";
                else EXPECT_GT(face.y, 0.999f) << "the plane faces up";
            }
        }
}

TEST(PrimitiveMeshTest, CoarseRoundShapesHaveAtMostThreeQuartersOfTheCorners) {
    // Cross-multiplied to stay in whole numbers: 75 coarse corners against 100 full ones gives 300
    // <= 300 and passes.
    for (PrimitiveMesh shape :
         {PrimitiveMesh::Sphere, PrimitiveMesh::Capsule, PrimitiveMesh::Cylinder, PrimitiveMesh::Cone})
        EXPECT_LE(buildPrimitiveMesh(shape, MeshDetail::Coarse).positions.size() * 4,
                  buildPrimitiveMesh(shape, MeshDetail::Full).positions.size() * 3)
            << static_cast<int>(shape);
}

// Every edge of a closed surface is shared by exactly two triangles, walked in opposite
// directions: no holes, no missing caps, no flipped face.
TEST(PrimitiveMeshTest, ClosedShapesAreWatertight) {
    for (const ShapeCase& c : shapes)
        for (MeshDetail detail : details) {
            // The plane has a border, whose edges belong to one triangle only.
            if (!c.closed) continue;
            SCOPED_TRACE(std::string(c.name) + (detail == MeshDetail::Coarse ? " coarse" : " full"));
            MeshData mesh = buildPrimitiveMesh(c.shape, detail);
            std::map<std::pair<Key, Key>, int> directed;
            for (std::size_t t = 0; t < mesh.indices.size(); t += 3)
                for (int e = 0; e < 3; ++e) {
                    Key from = keyOf(mesh.positions[mesh.indices[t + e]]);
                    Key to = keyOf(mesh.positions[mesh.indices[t + (e + 1) % 3]]);
                    ++directed[{from, to}];
                }
            // Looking up the reverse of each edge finds holes, while a flipped triangle walks its
            // edges the same way as its neighbours and raises a count to 2.
            for (const auto& [edge, count] : directed) {
                EXPECT_EQ(count, 1) << "an edge walked twice the same way";
                auto back = directed.find({edge.second, edge.first});
                EXPECT_TRUE(back != directed.end() && back->second == 1) << "an open edge";
            }
        }
}

TEST(PrimitiveMeshTest, LatheSkipsSpansBetweenTwoAxisPoints) {
    // With 6 segments, the span from (0, 1) to (0, 0.5) lies on the axis and adds nothing. The
    // sloped span and the flat one each touch the axis at one end, giving 6 triangles apiece, 12
    // in all.
    MeshData mesh = buildLathe({{0, 1}, {0, 0.5f}, {0.5f, 0}, {0, 0}}, 6);
    EXPECT_EQ(mesh.triangleCount(), 12u) << "one fan below the point at 0.5, one cap";
}

} // namespace
