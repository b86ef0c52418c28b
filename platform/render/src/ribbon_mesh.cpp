/*
 * Turns a line of samples into a strip mesh: neighbouring samples are joined by a top quad and,
 * when thickness is positive, by two side walls.
 */
#include "platform/render/ribbon_mesh.h"

namespace engine {

MeshData buildRibbon(const std::vector<RibbonSample>& samples, float width, float thickness) {
    MeshData mesh;
    if (samples.size() < 2) return mesh;
    const float half = width * 0.5f;
    const bool walls = thickness > 0.0f;
    // Each sample gives a left and a right top corner, then (with walls) the two below them.
    const std::uint32_t perSample = walls ? 4 : 2;
    for (const RibbonSample& s : samples) {
        glm::vec3 left = s.position - s.right * half, right = s.position + s.right * half;
        mesh.addCorner(left);
        mesh.addCorner(right);
        if (walls) {
            mesh.addCorner(left - s.up * thickness);
            mesh.addCorner(right - s.up * thickness);
        }
    }
    for (std::uint32_t i = 0; i + 1 < samples.size(); ++i) {
        // With walls, segment 1 has l0 = 4, r0 = 5, l1 = 8 and r1 = 9.
        std::uint32_t l0 = perSample * i, r0 = l0 + 1, l1 = l0 + perSample, r1 = l1 + 1;
        mesh.addQuad(l0, r0, r1, l1);
        if (!walls) continue;
        std::uint32_t lb0 = l0 + 2, rb0 = l0 + 3, lb1 = l1 + 2, rb1 = l1 + 3;
        // The two walls run in opposite orders so that both face outward; there is no underside or
        // end cap.
        mesh.addQuad(rb0, rb1, r1, r0);
        mesh.addQuad(lb1, lb0, l0, l1);
    }
    return mesh;
}

} // namespace engine
