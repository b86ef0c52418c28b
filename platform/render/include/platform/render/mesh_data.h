#pragma once
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

/// A triangle mesh on the CPU: corner positions in the mesh's own space, shared between the
/// triangles that meet there, and counter-clockwise triangles (seen from outside) indexing them.
/// Shading is flat, from each triangle's own plane, so corners carry no normals. Renderers
/// upload it once and draw it as many times as it is placed.
struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<std::uint32_t> indices;

    /// Appends a corner and returns its index.
    std::uint32_t addCorner(glm::vec3 position);
    void addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
    /// A quad a-b-c-d (counter-clockwise) as two triangles.
    void addQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
    std::size_t triangleCount() const { return indices.size() / 3; }
};

} // namespace engine
