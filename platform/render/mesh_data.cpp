/*
 * Builds meshes out of flat-shaded faces: a face gets vertices of its own that share one normal,
 * so neighbouring faces never blend and the edge between them stays hard.
 */
#include "platform/render/mesh_data.h"

namespace engine {

namespace {

glm::vec3 faceNormal(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    glm::vec3 n = glm::cross(b - a, c - a);
    float length = glm::length(n);
    // A triangle without area has a zero cross product, and dividing by its length would give NaN.
    return length > 0.0f ? n / length : glm::vec3(0, 1, 0);
}

} // namespace

void MeshData::addFlatTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    glm::vec3 n = faceNormal(a, b, c);
    auto first = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back({a, n});
    vertices.push_back({b, n});
    vertices.push_back({c, n});
    indices.insert(indices.end(), {first, first + 1, first + 2});
}

void MeshData::addFlatQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    // Degenerate quads (a pole of a sphere) take the normal of their non-degenerate half.
    glm::vec3 n = glm::length(glm::cross(b - a, c - a)) > glm::length(glm::cross(c - a, d - a)) ? faceNormal(a, b, c)
                                                                                             : faceNormal(a, c, d);
    auto first = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back({a, n});
    vertices.push_back({b, n});
    vertices.push_back({c, n});
    vertices.push_back({d, n});
    // Both halves meet along the a-c diagonal and share n, so a bent quad is shaded by its larger
    // half.
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

} // namespace engine
