#pragma once
#include "platform/backend/sdl/game_window.h"
#include "platform/backend/sdl/gl_program.h"
#include "platform/render/render_frame.h"

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <unordered_map>

namespace engine {

/// Draws RenderFrames with OpenGL 3.3 core (or ES 3.0): the sky gradient, the built-in shapes
/// instanced (one draw call per shape in use, however many objects), scene meshes, particles and
/// trails with fog, then the interface. Needs a current context for its whole life.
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
    RenderStats stats() const { return stats_; }
    /// Replaces the interface atlas: 8-bit alpha, width x height (texel 0,0 must be opaque so
    /// untextured quads can sample it). The atlas starts as a single opaque texel.
    void setInterfaceAtlas(int width, int height, const std::uint8_t* alpha);

private:
    struct GpuMesh {
        GLuint vertexArray = 0, vertexBuffer = 0, indexBuffer = 0, instanceBuffer = 0;
        GLsizei indexCount = 0;
        std::size_t instanceCapacity = 0;
        std::uint64_t version = 0;
        bool drawnThisFrame = false;
    };
    struct StreamBuffer {
        GLuint vertexArray = 0, buffer = 0;
        std::size_t capacityBytes = 0;
    };

    void upload(GpuMesh& gpu, const MeshData& mesh);
    void release(GpuMesh& gpu);
    void drawInstances(GpuMesh& gpu, const MeshInstance* instances, std::size_t count);
    void stream(StreamBuffer& target, const void* data, std::size_t bytes);
    void drawSky(const RenderFrame& frame);
    void drawWorld(const RenderFrame& frame);
    void drawParticles(const RenderFrame& frame);
    void drawTrails(const RenderFrame& frame);
    void drawInterface(const RenderFrame& frame);
    void setFog(GLint fogColor, GLint fogRange, const RenderFrame& frame) const;

    GlProgram world_, sky_, particles_, trails_, interface_;
    std::array<GpuMesh, primitiveMeshCount * meshDetailCount> primitives_; // by RenderFrame::shapeSlot
    std::unordered_map<std::uint64_t, GpuMesh> sceneMeshes_;
    GLuint emptyVertexArray_ = 0;
    StreamBuffer particleInstances_, trailVertices_, interfaceVertices_;
    GLuint particleCorners_ = 0;
    GLuint atlas_ = 0;
    RenderStats stats_;
};

} // namespace engine
