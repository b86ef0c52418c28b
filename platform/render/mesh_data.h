#pragma once
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

/// One corner of a mesh triangle: position and surface normal in the mesh's own space.
struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
};

/// A triangle mesh on the CPU: counter-clockwise triangles seen from outside, indices into
/// vertices. Renderers upload it once and draw it as many times as it is placed.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;

    /// Appends a flat triangle (its own three vertices, normal from the winding).
    void addFlatTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c);
    /// Appends a flat quad a-b-c-d (counter-clockwise) as two triangles sharing four vertices.
    void addFlatQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d);
    std::size_t triangleCount() const { return indices.size() / 3; }
};

} // namespace engine
