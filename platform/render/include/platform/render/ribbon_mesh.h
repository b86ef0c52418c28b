#pragma once
#include "platform/render/mesh_data.h"

#include <vector>

namespace engine {

/// A point of a swept band: where its centre line passes and which way is right and up there.
struct RibbonSample {
    glm::vec3 position;
    glm::vec3 right; ///< across the band; its length scales the band's width here
    glm::vec3 up;    ///< unit length, the band's top faces this way
};

/// Sweeps a band `width` across (times each sample's right length) along the samples, with side
/// walls reaching `thickness` below it (none when thickness is 0). Fewer than two samples give an
/// empty mesh.
MeshData buildRibbon(const std::vector<RibbonSample>& samples, float width, float thickness);

} // namespace engine
