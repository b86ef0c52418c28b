#pragma once
#include "platform/backend/gl/gl_api.h"
#include "platform/backend/gl/gl_program.h"
#include "platform/backend/gl/render_stats.h"
#include "platform/render/render_frame.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

namespace engine {

/// Draws RenderFrames with OpenGL 3.3 core (or ES 3.0): the sky gradient, the built-in shapes
/// instanced (one draw call per shape in use, however many objects), scene meshes, particles and
/// trails with fog, world-space canvases, then the screen interface (one draw call each). The sun
/// casts shadows within the frame's shadow distance of the eye (a depth map drawn from the sun
/// first, one more draw call per mesh), and the ground and track carry a surface texture whose
/// finest mip levels the frame's texture limit leaves out. Needs a current context for its whole
/// life.
class GlRenderer {
public:
    /// Compiles the shaders and uploads the built-in shapes; throws std::runtime_error when the
    /// driver refuses a shader.
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// Draws the frame into the bound framebuffer at frame.viewport. Instance buffers grow to the
    /// largest frame seen and are reused, so a steady scene allocates nothing.
    void draw(const RenderFrame& frame);
    /// Where later frames' lower-left corner sits in the framebuffer, in pixels (0, 0 unless a
    /// window draws bars around the picture).
    void setFrameOrigin(glm::ivec2 origin) { frameOrigin_ = origin; }
    RenderStats stats() const { return stats_; }
    /// Replaces the interface atlas: 8-bit alpha, width x height, rows top first. The atlas
    /// starts as a single opaque texel, which plain rectangles sample wherever they point.
    void setInterfaceAtlas(int width, int height, const std::uint8_t* alpha);
    /// Sends rows [firstRow, endRow) of alpha again, an atlas of the size last set.
    void updateInterfaceAtlas(int firstRow, int endRow, const std::uint8_t* alpha);

    /// A vertex buffer refilled every frame, and its layout.
    struct StreamBuffer {
        GLuint vertexArray = 0, buffer = 0;
        std::size_t capacityBytes = 0;
    };

private:
    struct GpuMesh {
        GLuint vertexArray = 0, vertexBuffer = 0, indexBuffer = 0, instanceBuffer = 0;
        GLsizei indexCount = 0;
        std::size_t instanceCapacity = 0;
        std::uint64_t version = 0;
        bool drawnThisFrame = false;
    };

    void upload(GpuMesh& gpu, const MeshData& mesh);
    void release(GpuMesh& gpu);
    /// Draws count placements; counted as placements and meshes unless only a depth pass.
    void drawInstances(GpuMesh& gpu, const MeshInstance* instances, std::size_t count, bool counted = true);
    void uploadSceneMeshes(const RenderFrame& frame);
    void releaseUndrawnSceneMeshes();
    /// Fills the shadow map with the depth of everything drawn, seen from the sun, around the part
    /// of the world within the shadow distance; false when the frame has no shadows.
    bool drawShadowMap(const RenderFrame& frame);
    void stream(StreamBuffer& target, const void* data, std::size_t bytes);
    void drawSky(const RenderFrame& frame);
    void drawWorld(const RenderFrame& frame);
    void drawParticles(const RenderFrame& frame);
    void drawTrails(const RenderFrame& frame);
    void drawWorldInterface(const RenderFrame& frame);
    void drawInterface(const RenderFrame& frame);
    // Blending, no depth writes, the interface program and atlas; fog as the frame's, or none.
    void useInterface(const glm::mat4& toClip, glm::vec3 eye,
                      std::optional<std::reference_wrapper<const RenderFrame>> fogged);
    void setFog(GLint fogColor, GLint fogRange, const RenderFrame& frame) const;

    GlProgram world_, sky_, particles_, trails_, interface_, shadowDepth_;
    std::array<GpuMesh, primitiveMeshCount * meshDetailCount> primitives_; // by RenderFrame::shapeSlot
    std::unordered_map<std::uint64_t, GpuMesh> sceneMeshes_;
    GLuint emptyVertexArray_ = 0;
    StreamBuffer particleInstances_, trailVertices_, interfaceVertices_, worldInterfaceVertices_;
    GLuint particleCorners_ = 0;
    GLuint atlas_ = 0;
    int atlasWidth_ = 1;
    GLuint surfaceTexture_ = 0;
    int surfaceLevels_ = 1;
    GLuint shadowMap_ = 0, shadowFramebuffer_ = 0;
    glm::mat4 worldToShadowMap_{1.0f};
    std::vector<MeshInstance> casters_; // the placements of one mesh within the shadow map
    bool shadowsDrawn_ = false;
    RenderStats stats_;
    glm::ivec2 frameOrigin_{0, 0};
};

} // namespace engine
