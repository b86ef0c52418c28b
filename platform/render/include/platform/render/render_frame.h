#pragma once
#include "platform/render/mesh_data.h"
#include "platform/render/primitive_mesh.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

/// One placement of a mesh: its local-to-world matrix and flat colour.
struct MeshInstance {
    glm::mat4 model;
    glm::vec4 color;
};

/// A mesh the scene made rather than a built-in one (a track ribbon). The mesh stays owned by its
/// maker and lives until the frame is drawn; key names it and version changes when it is rebuilt,
/// so a renderer keeps its upload until then.
struct SceneMeshDraw {
    std::uint64_t key;
    std::uint64_t version;
    const MeshData* mesh;
    MeshInstance instance;
};

/// A camera-facing round dot of the world.
struct ParticleDraw {
    glm::vec3 position;
    float size;
    glm::vec4 color;
};

/// A vertex of unlit world geometry made fresh each frame (trails).
struct ColorVertex {
    glm::vec3 position;
    glm::vec4 color;
};

/// A vertex of the interface pass: screen pixels with the origin at the top left, a texture
/// coordinate in the interface atlas and a colour.
struct UiVertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
};

/// Appends an axis-aligned rectangle as two triangles, min corner to max corner, with the atlas
/// coordinates running from uvMin at the min corner to uvMax at the max corner.
void appendQuad(std::vector<UiVertex>& out, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                glm::vec4 color);

/// A vertex of an interface drawn in the world (a badge over a creature): a world position, a
/// texture coordinate in the interface atlas and a colour.
struct WorldUiVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
};

/// Fog, sky, light and the quality settings of a frame.
struct FrameLook {
    bool fog = true;
    glm::vec4 fogColor{0.85f, 0.92f, 0.98f, 1.0f};
    float fogStart = 40.0f;
    float fogEnd = 160.0f;
    glm::vec4 skyTop{0.36f, 0.62f, 0.93f, 1.0f};
    glm::vec4 skyHorizon{0.85f, 0.92f, 0.98f, 1.0f};
    glm::vec4 skyBottom{0.55f, 0.60f, 0.66f, 1.0f};
    glm::vec3 sunDirection = glm::normalize(glm::vec3(-0.35f, -1.0f, -0.45f)); ///< the way light travels
    glm::vec3 sunColor{1.0f, 0.97f, 0.9f};
    glm::vec3 ambient{0.45f, 0.47f, 0.52f};
    /// Mip levels the surface textures skip (0 full detail); from the texture quality setting.
    int textureMipmapLimit = 0;
    /// How far from the eye shadows are cast, in world units; 0 draws none.
    float shadowDistance = 50.0f;
};

/// Everything one frame shows, read from the scene by FrameBuilder and drawn by a renderer. The
/// lists keep their capacity from frame to frame, so a steady scene allocates nothing.
struct RenderFrame {
    glm::ivec2 viewport{1, 1};
    bool hasCamera = false; ///< without a camera only the clear colour and the interface show
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 eye{0.0f};
    glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    FrameLook look;
    /// Instances of each built-in shape at each detail, indexed by shapeSlot.
    std::array<std::vector<MeshInstance>, primitiveMeshCount * meshDetailCount> primitives;
    std::vector<SceneMeshDraw> sceneMeshes;
    std::vector<ParticleDraw> particles;
    std::vector<ColorVertex> trailTriangles; ///< three vertices a triangle
    /// World-space canvases, three vertices a triangle, farthest canvas first; drawn after the
    /// world, hidden where the world is in front, fogged like it.
    std::vector<WorldUiVertex> worldUiTriangles;
    std::vector<UiVertex> uiTriangles; ///< screen canvases, three vertices a triangle, painted in order

    /// Empties every list, keeping its capacity.
    void clear();
    static std::size_t shapeSlot(PrimitiveMesh shape, MeshDetail detail) {
        return static_cast<std::size_t>(shape) * meshDetailCount + static_cast<std::size_t>(detail);
    }
    /// Instances of a shape at every detail.
    std::size_t shapeCount(PrimitiveMesh shape) const {
        return primitives[shapeSlot(shape, MeshDetail::Full)].size() +
               primitives[shapeSlot(shape, MeshDetail::Coarse)].size();
    }
};

} // namespace engine
