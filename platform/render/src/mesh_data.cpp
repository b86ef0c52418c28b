/*
 * Grows an indexed triangle mesh, in which faces share corners by index.
 */
#include "platform/render/mesh_data.h"

namespace engine {

std::uint32_t MeshData::addCorner(glm::vec3 position) {
    positions.push_back(position);
    return static_cast<std::uint32_t>(positions.size() - 1);
}

// Split along the a-c diagonal; both triangles keep the quad's winding.
void MeshData::addQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    indices.insert(indices.end(), {a, b, c, a, c, d});
}

} // namespace engine
