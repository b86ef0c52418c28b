/*
 * Sweeps a ribbon along a quarter circle and checks its size, corner layout and facing, then the
 * results for too few samples and for zero thickness. The curve has a known centre and radius, so
 * the expected wall directions follow from simple distances.
 */
#include "platform/render/ribbon_mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

// A flat quarter circle of radius 10 in the XZ plane, heading -Z at its start.
std::vector<RibbonSample> quarterCircle(int count) {
    std::vector<RibbonSample> samples;
    for (int i = 0; i < count; ++i) {
        // Dividing by count - 1 puts the last sample exactly at the quarter turn, so count must be
        // at least 2.
        float a = 1.5707964f * static_cast<float>(i) / static_cast<float>(count - 1);
        glm::vec3 position{10.0f - 10.0f * std::cos(a), 0.0f, -10.0f * std::sin(a)};
        glm::vec3 forward{std::sin(a), 0.0f, -std::cos(a)};
        glm::vec3 up{0, 1, 0};
        // At the start, forward (0, 0, -1) crossed with up gives (1, 0, 0), which points towards
        // the circle's centre.
        samples.push_back({position, glm::cross(forward, up), up});
    }
    return samples;
}

TEST(RibbonMeshTest, TheTopIsWidthAcrossAndEveryFaceLooksOutward) {
    const float width = 3.0f, thickness = 0.25f;
    auto samples = quarterCircle(9);
    MeshData mesh = buildRibbon(samples, width, thickness);
    ASSERT_EQ(mesh.triangleCount(), 8u * 2 * 3) << "two triangles a span on top and on each side";
    ASSERT_EQ(mesh.positions.size(), 9u * 4) << "corners are shared along the band";
    // The checks rely on four corners per sample, in sample order: top left, top right, then the
    // lower ones.
    for (std::size_t i = 0; i < samples.size(); ++i) {
        glm::vec3 left = mesh.positions[4 * i], right = mesh.positions[4 * i + 1];
        EXPECT_NEAR(glm::distance(left, right), width, 1e-4f);
        // Equals the width only when the corners lie along the sample's right vector; swapped
        // corners would give -3.
        EXPECT_NEAR(glm::dot(right - left, samples[i].right), width, 1e-4f) << "right is right";
        EXPECT_NEAR(glm::distance((left + right) * 0.5f, samples[i].position), 0.0f, 1e-4f);
        EXPECT_NEAR(mesh.positions[4 * i + 2].y, -thickness, 1e-5f) << "walls hang below";
    }
    // Each triangle faces outward: up on top, away from the centre line on the walls.
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        glm::vec3 a = mesh.positions[mesh.indices[t]], b = mesh.positions[mesh.indices[t + 1]],
                  c = mesh.positions[mesh.indices[t + 2]];
        glm::vec3 face = glm::normalize(glm::cross(b - a, c - a));
        glm::vec3 centre{10.0f, 0.0f, 0.0f}; // of the quarter circle
        glm::vec3 middle = (a + b + c) / 3.0f;
        // A wall triangle has at least one corner at -thickness, so it fails this test.
        bool top = std::fabs(a.y) < 1e-5f && std::fabs(b.y) < 1e-5f && std::fabs(c.y) < 1e-5f;
        if (top) {
            EXPECT_GT(face.y, 0.999f) << "triangle " << t / 3;
        } else {
            glm::vec3 outward = glm::normalize(glm::vec3(middle.x - centre.x, 0, middle.z - centre.z));
            // The walls run at radii 11.5 and 8.5, so 10 separates them. The inner wall must face
            // the centre, hence the -1.
            float side = glm::length(glm::vec2(middle.x - centre.x, middle.z - centre.z)) > 10.0f ? 1.0f : -1.0f;
            EXPECT_GT(glm::dot(face, outward) * side, 0.9f) << "triangle " << t / 3;
        }
    }
}

TEST(RibbonMeshTest, FewerThanTwoSamplesOrNoThicknessGiveLessGeometry) {
    EXPECT_TRUE(buildRibbon({}, 2.0f, 1.0f).positions.empty());
    // Takes one sample out of two because the helper cannot make a single one.
    EXPECT_TRUE(buildRibbon({quarterCircle(2)[0]}, 2.0f, 1.0f).positions.empty());
    MeshData flat = buildRibbon(quarterCircle(5), 2.0f, 0.0f);
    // Five samples make 4 spans of 2 top triangles, and only 2 corners per sample remain.
    EXPECT_EQ(flat.triangleCount(), 8u) << "no side walls";
    EXPECT_EQ(flat.positions.size(), 10u);
}

} // namespace
