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
        float a = 1.5707964f * static_cast<float>(i) / static_cast<float>(count - 1);
        glm::vec3 position{10.0f - 10.0f * std::cos(a), 0.0f, -10.0f * std::sin(a)};
        glm::vec3 forward{std::sin(a), 0.0f, -std::cos(a)};
        glm::vec3 up{0, 1, 0};
        samples.push_back({position, glm::cross(forward, up), up});
    }
    return samples;
}

TEST(RibbonMeshTest, TheTopIsWidthAcrossFacesUpAndSidesHangBelow) {
    const float width = 3.0f, thickness = 0.25f;
    auto samples = quarterCircle(9);
    MeshData mesh = buildRibbon(samples, width, thickness);
    ASSERT_EQ(mesh.triangleCount(), 8u * 2 + 8u * 4) << "two triangles a span on top, two on each side";
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const MeshVertex& left = mesh.vertices[2 * i];
        const MeshVertex& right = mesh.vertices[2 * i + 1];
        EXPECT_NEAR(glm::distance(left.position, right.position), width, 1e-4f);
        EXPECT_NEAR(glm::dot(right.position - left.position, samples[i].right), width, 1e-4f) << "right is right";
        EXPECT_EQ(left.normal, samples[i].up);
    }
    float lowest = 0.0f;
    for (const MeshVertex& v : mesh.vertices) lowest = std::min(lowest, v.position.y);
    EXPECT_NEAR(lowest, -thickness, 1e-5f);
    for (std::size_t t = 0; t < 8 * 6; t += 3) {
        glm::vec3 a = mesh.vertices[mesh.indices[t]].position, b = mesh.vertices[mesh.indices[t + 1]].position,
                  c = mesh.vertices[mesh.indices[t + 2]].position;
        EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f) << "top triangles wind counter-clockwise seen from above";
    }
}

TEST(RibbonMeshTest, FewerThanTwoSamplesOrNoThicknessGiveLessGeometry) {
    EXPECT_TRUE(buildRibbon({}, 2.0f, 1.0f).vertices.empty());
    EXPECT_TRUE(buildRibbon({quarterCircle(2)[0]}, 2.0f, 1.0f).vertices.empty());
    EXPECT_EQ(buildRibbon(quarterCircle(5), 2.0f, 0.0f).triangleCount(), 8u) << "no side walls";
}

} // namespace
