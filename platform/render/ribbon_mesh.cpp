/*
 * Sweeps a band in two passes: first a top whose segments share vertices and take each sample's up
 * as normal, then side walls as flat quads with their own vertices, which keeps the rim hard. The
 * underside and the two ends stay open.
 */
#include "platform/render/ribbon_mesh.h"

namespace engine {

MeshData buildRibbon(const std::vector<RibbonSample>& samples, float width, float thickness) {
    MeshData mesh;
    if (samples.size() < 2) return mesh;
    const float half = width * 0.5f;
    for (const RibbonSample& s : samples) {
        mesh.vertices.push_back({s.position - s.right * half, s.up});
        mesh.vertices.push_back({s.position + s.right * half, s.up});
    }
    // Sample i owns vertices 2i (left) and 2i + 1 (right), so segment 1 joins 2, 3, 4 and 5.
    for (std::uint32_t i = 0; i + 1 < samples.size(); ++i) {
        std::uint32_t l0 = 2 * i, r0 = l0 + 1, l1 = l0 + 2, r1 = l0 + 3;
        mesh.indices.insert(mesh.indices.end(), {l0, r0, r1, l0, r1, l1});
    }
    if (thickness <= 0.0f) return mesh;
    for (std::size_t i = 0; i + 1 < samples.size(); ++i) {
        const RibbonSample& a = samples[i];
        const RibbonSample& b = samples[i + 1];
        glm::vec3 aRight = a.position + a.right * half, bRight = b.position + b.right * half;
        glm::vec3 aLeft = a.position - a.right * half, bLeft = b.position - b.right * half;
        glm::vec3 aDown = -a.up * thickness, bDown = -b.up * thickness;
        mesh.addFlatQuad(aRight + aDown, bRight + bDown, bRight, aRight);
        mesh.addFlatQuad(bLeft + bDown, aLeft + aDown, aLeft, bLeft);
    }
    return mesh;
}

} // namespace engine
