/*
 * Turns a RenderFrame into OpenGL calls. With a camera, draw uploads new or changed scene meshes,
 * fills the shadow map in its own framebuffer, clears the picture, then paints world, sky,
 * particles, trails and world-space canvases; the screen interface follows, with or without a
 * camera. That order counts: the world fills the depth buffer, the sky takes the pixels left over,
 * and blended layers test depth without writing it. Placements go through drawInstances and loose
 * vertices through stream, both reusing buffers that grow on demand. Passes share OpenGL state,
 * and some rely on what an earlier one left set.
 */
#include "platform/backend/gl/gl_renderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace engine {

namespace {

// Linear distance fog, shared by every world shader.
const char* fogFunction = R"(
precision highp float;
uniform vec4 uFogColor;
uniform vec3 uFogRange; // start, end, 1 when fog is on
vec3 applyFog(vec3 color, float distanceToEye) {
    float f = uFogRange.z * clamp((distanceToEye - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.0001), 0.0, 1.0);
    return mix(color, uFogColor.rgb, f);
}
)";

// A mesh's vertex and, per placement, its local-to-world matrix, as the mesh buffers lay them out.
const char* meshPlacement = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
vec4 placedVertex() { return mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0); }
)";

// The mesh buffers hold no normals, so the world position is handed on and the fragment shader
// derives the normal, the fog distance and the shadow lookup from it. The colour at location 6
// advances per placement, as upload() sets it up.
const char* worldVertex = R"(
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec4 vColor;
void main() {
    vec4 world = placedVertex();
    vWorld = world.xyz;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

const char* worldFragment = R"(
precision highp float;
in vec3 vWorld;
in vec4 vColor;
uniform vec3 uEye;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform highp sampler2DShadow uShadowMap;
uniform mat4 uWorldToShadowMap;
uniform vec2 uShadowReach; // distance, 1 when shadows are drawn
uniform sampler2D uSurface;
uniform float uSurfaceStrength; // 0 for flat-coloured shapes
out vec4 fragColor;
vec3 applyFog(vec3 color, float distanceToEye);
// 1 in sunlight, 0 in shadow; shadows fade out over the last fifth of their reach.
float sunlight(float distanceToEye) {
    if (uShadowReach.y == 0.0 || distanceToEye >= uShadowReach.x) return 1.0;
    vec3 p = (uWorldToShadowMap * vec4(vWorld, 1.0)).xyz;
    if (any(lessThan(p, vec3(0.0))) || any(greaterThan(p, vec3(1.0)))) return 1.0;
    float lit = texture(uShadowMap, vec3(p.xy, p.z - 0.0015));
    return mix(lit, 1.0, smoothstep(0.8 * uShadowReach.x, uShadowReach.x, distanceToEye));
}
void main() {
    // Flat shading from the triangle's own plane, facing the eye (so both sides of a band light).
    vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    float distanceToEye = distance(vWorld, uEye);
    float diffuse = max(dot(n, -uSunDirection), 0.0) * sunlight(distanceToEye);
    vec3 lit = vColor.rgb * (uAmbient + uSunColor * diffuse);
    if (uSurfaceStrength > 0.0) {
        // The surface texture laid on from the side the triangle faces most, a tile a unit across.
        vec3 a = abs(n);
        vec2 uv = a.y >= a.x && a.y >= a.z ? vWorld.xz : (a.x >= a.z ? vWorld.zy : vWorld.xy);
        lit *= 1.0 + uSurfaceStrength * (texture(uSurface, uv * 0.25).r - 0.5);
    }
    fragColor = vec4(applyFog(lit, distanceToEye), vColor.a);
}
)";

// Depth only, seen from the sun.
const char* shadowVertex = R"(
uniform mat4 uSunViewProjection;
void main() { gl_Position = uSunViewProjection * placedVertex(); }
)";

// OpenGL ES links a program only with a fragment shader present, so this one exists but outputs
// nothing; the depth comes from rasterising the triangle.
const char* shadowFragment = R"(
precision highp float;
void main() {}
)";

// Texels along each side of the shadow map. The covered width is 1.6 times the shadow distance, so
// a distance of 100 gives 160 / 1024, about 0.16 units per texel.
constexpr int shadowMapSize = 1024;
// Must stay a multiple of 64, or the tiles would not meet where the texture repeats.
constexpr int surfaceSize = 256; // texels across the surface texture: four tiles of 64
// The shader multiplies by 1 + strength * (texel - 0.5). Joints at 40 of 255 darken to about 0.90,
// and the lightest possible tile texel, 184, brightens to about 1.07.
constexpr float surfaceStrength = 0.3f;

// A whole number hash of a texel, the same on every machine (so are the pictures).
std::uint32_t texelHash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    // Unsigned products wrap modulo 2^32 by definition, which is what makes the result independent
    // of the machine. Multiplication binds tighter than ^, so three separate products are mixed.
    std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return h ^ (h >> 15);
}

// Paving: square tiles of 64 texels, each a little lighter or darker, between 3-texel joints, and
// a fine grain. The joints and grain live in the finest mip levels, so a device that skips them
// sees soft tiles.
std::vector<std::uint8_t> pavingTexels() {
    std::vector<std::uint8_t> texels(static_cast<std::size_t>(surfaceSize) * surfaceSize);
    for (int y = 0; y < surfaceSize; ++y)
        for (int x = 0; x < surfaceSize; ++x) {
            // Texels 0, 1 and 2 of each 64 belong to the joint, so a tile carries its joint on two
            // sides only and its neighbours supply the others.
            const bool joint = x % 64 < 3 || y % 64 < 3;
            // Hashing the tile's own column and row gives its 64 x 64 texels one shared offset,
            // from -20 to 20.
            const int tile =
                static_cast<int>(texelHash(static_cast<std::uint32_t>(x / 64), static_cast<std::uint32_t>(y / 64), 1) %
                                 41) -
                20;
            // A second seed keeps the grain unrelated to the tile shades; it runs from -24 to 24.
            const int grain =
                static_cast<int>(texelHash(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), 2) % 49) - 24;
            // Outside the joints the value lies between 140 - 44 = 96 and 140 + 44 = 184, so the
            // clamp below only matters if these numbers are changed.
            const int value = joint ? 40 : 140 + tile + grain;
            texels[static_cast<std::size_t>(y) * surfaceSize + x] =
                static_cast<std::uint8_t>(std::clamp(value, 0, 255));
        }
    return texels;
}

// One triangle covering the screen at the far plane, drawn after the world so only the pixels
// nothing covers are shaded. The view direction is linear across the screen, so it is worked out
// at the corners and interpolated.
const char* skyVertex = R"(
uniform mat3 uViewToWorld;
uniform vec2 uHalfExtent; // tangents of the half field of view, across and up
out vec3 vDirection;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vDirection = uViewToWorld * vec3(corner * uHalfExtent, -1.0);
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// Interpolation changes the length of the direction, so it is normalised before its y serves as
// elevation. The square root makes the colour change fastest near the horizon: an elevation of
// 0.25 is already halfway to the top colour.
const char* skyFragment = R"(
precision highp float;
in vec3 vDirection;
uniform vec4 uTop;
uniform vec4 uHorizon;
uniform vec4 uBottom;
out vec4 fragColor;
void main() {
    float elevation = normalize(vDirection).y;
    vec3 color = elevation >= 0.0 ? mix(uHorizon.rgb, uTop.rgb, sqrt(elevation))
                                  : mix(uHorizon.rgb, uBottom.rgb, sqrt(-elevation));
    fragColor = vec4(color, 1.0);
}
)";

// The corner offset is added after the view transform, so the quad always lies parallel to the
// screen. Corners run from -0.5 to 0.5, which makes the w of aCentreSize the full width. Fog
// distance is taken at the centre, so one particle is fogged evenly.
const char* particleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uView;
uniform mat4 uProjection;
out vec2 vCorner;
out vec4 vColor;
out float vDistance;
void main() {
    vec4 view = uView * vec4(aCentreSize.xyz, 1.0);
    vDistance = length(view.xyz);
    view.xy += aCorner * aCentreSize.w;
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = uProjection * view;
}
)";

// Cuts the quad down to a disc: 0.25 is the square of the radius 0.5. A quad corner has a squared
// distance of 0.5 and is dropped, the middle of an edge lies exactly on the rim.
const char* particleFragment = R"(
precision highp float;
in vec2 vCorner;
in vec4 vColor;
in float vDistance;
out vec4 fragColor;
vec3 applyFog(vec3 color, float distanceToEye);
void main() {
    if (dot(vCorner, vCorner) > 0.25) discard;
    fragColor = vec4(applyFog(vColor.rgb, vDistance), vColor.a);
}
)";

// Trail vertices arrive in world space, so there is no model matrix. The fog distance is worked
// out at each vertex and interpolated across the triangle.
const char* trailVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uEye;
out vec4 vColor;
out float vDistance;
void main() {
    vColor = aColor;
    vDistance = distance(aPosition, uEye);
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Fog changes only the colour and leaves alpha alone, so a faded trail stays faded in the
// distance.
const char* trailFragment = R"(
precision highp float;
in vec4 vColor;
in float vDistance;
out vec4 fragColor;
vec3 applyFog(vec3 color, float distanceToEye);
void main() { fragColor = vec4(applyFog(vColor.rgb, vDistance), vColor.a); }
)";

// The interface: colours times the atlas's alpha. Screen canvases give pixel positions (z left at
// 0) and an orthographic matrix with the fog off; world-space canvases give world positions.
const char* interfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uEye;
out vec2 vUv;
out vec4 vColor;
out float vDistance;
void main() {
    vUv = aUv;
    vColor = aColor;
    vDistance = distance(aPosition, uEye);
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The atlas has a single channel, read as red, and it scales only the alpha. A texel of 255 reads
// as 1.0 and leaves the vertex colour as it is.
const char* interfaceFragment = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
in float vDistance;
uniform sampler2D uAtlas;
out vec4 fragColor;
vec3 applyFog(vec3 color, float distanceToEye);
void main() { fragColor = vec4(applyFog(vColor.rgb, vDistance), vColor.a * texture(uAtlas, vUv).r); }
)";

// Puts the float precision and applyFog ahead of the body. GlProgram then adds the #version line
// before both, where GLSL demands it, so neither text may carry one.
std::string withFog(const char* body) { return std::string(fogFunction) + body; }
std::string placing(const char* body) { return std::string(meshPlacement) + body; }

// Writes into the bound vertex array and remembers the buffer bound to GL_ARRAY_BUFFER at this
// moment, so both must be bound first. With a buffer bound, the pointer argument is a byte offset,
// hence the cast. Divisor 0 advances per vertex, 1 per instance.
void floatAttribute(GLuint location, GLint size, GLsizei stride, std::size_t offset, GLuint divisor = 0) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    glVertexAttribDivisor(location, divisor);
}

// A stream of interface vertices (position, atlas coordinate, colour) of either kind.
template <class Vertex>
void interfaceStream(GlRenderer::StreamBuffer& s, GLint positionSize) {
    // Only the layout is recorded here. The buffer has no storage until stream() first fills it,
    // since its capacity starts at 0. With a positionSize of 2 the shader's aPosition.z reads as
    // 0.
    glGenVertexArrays(1, &s.vertexArray);
    glBindVertexArray(s.vertexArray);
    glGenBuffers(1, &s.buffer);
    glBindBuffer(GL_ARRAY_BUFFER, s.buffer);
    floatAttribute(0, positionSize, sizeof(Vertex), offsetof(Vertex, position));
    floatAttribute(1, 2, sizeof(Vertex), offsetof(Vertex, uv));
    floatAttribute(2, 4, sizeof(Vertex), offsetof(Vertex, color));
}

// True for the instances of the flat plane (the ground), by RenderFrame::shapeSlot.
bool isPlaneSlot(std::size_t slot) { return slot / meshDetailCount == static_cast<std::size_t>(PrimitiveMesh::Plane); }

// Filtering and wrapping of the bound texture (magnified textures are always smoothed).
void setSampling(GLint minFilter, GLint wrap) {
    // Applies to the texture bound on the active unit. OpenGL's default minifying filter expects
    // mipmaps, so a texture with one level, such as the atlas or the shadow map, would be
    // incomplete unless a plain filter is set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// These setters write to the program in use, so use() must come first. glm stores matrices by
// column as OpenGL expects, hence no transpose.
void setMatrix(GLint location, const glm::mat4& m) { glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(m)); }
void setVec3(GLint location, glm::vec3 v) { glUniform3f(location, v.x, v.y, v.z); }
void setVec4(GLint location, glm::vec4 v) { glUniform4f(location, v.x, v.y, v.z, v.w); }

} // namespace

// The programs are built in the initialiser list, before the body makes a single buffer or
// texture, so a shader that is refused leaves none of those behind. The body then records vertex
// layouts once; later drawing only binds a vertex array and refills its buffers.
GlRenderer::GlRenderer()
    : world_("world", placing(worldVertex), withFog(worldFragment)), sky_("sky", skyVertex, skyFragment),
      particles_("particles", particleVertex, withFog(particleFragment)),
      trails_("trails", trailVertex, withFog(trailFragment)),
      interface_("interface", interfaceVertex, withFog(interfaceFragment)),
      shadowDepth_("shadow depth", placing(shadowVertex), shadowFragment) {
    for (int i = 0; i < primitiveMeshCount; ++i)
        for (MeshDetail detail : {MeshDetail::Full, MeshDetail::Coarse}) {
            auto shape = static_cast<PrimitiveMesh>(i);
            upload(primitives_[RenderFrame::shapeSlot(shape, detail)], buildPrimitiveMesh(shape, detail));
        }
    // A core profile context draws nothing without a vertex array bound, even when the shader
    // takes no attributes. The sky works out its corners from gl_VertexID and uses this empty one.
    glGenVertexArrays(1, &emptyVertexArray_);

    // In triangle strip order: lower left, lower right, upper left, upper right. The square is one
    // unit wide about the origin, which the disc test in the particle shader relies on.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glGenVertexArrays(1, &particleInstances_.vertexArray);
    glBindVertexArray(particleInstances_.vertexArray);
    glGenBuffers(1, &particleCorners_);
    glBindBuffer(GL_ARRAY_BUFFER, particleCorners_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    floatAttribute(0, 2, 2 * sizeof(float), 0);
    glGenBuffers(1, &particleInstances_.buffer);
    glBindBuffer(GL_ARRAY_BUFFER, particleInstances_.buffer);
    // Four floats are read starting at position, so the value the shader uses as size must
    // directly follow the three coordinates in ParticleDraw. The divisor of 1 moves to the next
    // particle once per quad.
    floatAttribute(1, 4, sizeof(ParticleDraw), offsetof(ParticleDraw, position), 1);
    floatAttribute(2, 4, sizeof(ParticleDraw), offsetof(ParticleDraw, color), 1);

    glGenVertexArrays(1, &trailVertices_.vertexArray);
    glBindVertexArray(trailVertices_.vertexArray);
    glGenBuffers(1, &trailVertices_.buffer);
    glBindBuffer(GL_ARRAY_BUFFER, trailVertices_.buffer);
    floatAttribute(0, 3, sizeof(ColorVertex), offsetof(ColorVertex, position));
    floatAttribute(1, 4, sizeof(ColorVertex), offsetof(ColorVertex, color));

    interfaceStream<UiVertex>(interfaceVertices_, 2);
    interfaceStream<WorldUiVertex>(worldInterfaceVertices_, 3);
    glBindVertexArray(0);

    glGenTextures(1, &atlas_);
    const std::uint8_t opaque = 255;
    setInterfaceAtlas(1, 1, &opaque);

    glGenTextures(1, &surfaceTexture_);
    glBindTexture(GL_TEXTURE_2D, surfaceTexture_);
    const std::vector<std::uint8_t> paving = pavingTexels();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, surfaceSize, surfaceSize, 0, GL_RED, GL_UNSIGNED_BYTE, paving.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    // Counts the levels glGenerateMipmap made: 256 is halved eight times to reach 1, and with the
    // full size that makes 9. drawWorld uses the count to keep the base level in range.
    for (int size = surfaceSize; size > 1; size /= 2) ++surfaceLevels_;
    setSampling(GL_LINEAR_MIPMAP_LINEAR, GL_REPEAT);

    glGenTextures(1, &shadowMap_);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    // The null pointer reserves storage without filling it; drawShadowMap writes the contents.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowMapSize, shadowMapSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    setSampling(GL_LINEAR, GL_CLAMP_TO_EDGE); // linear: four depth tests blended, softer edges
    // Makes a lookup through sampler2DShadow return the outcome of a comparison instead of the
    // stored depth: 1 where the point is no farther from the sun than what the map recorded, 0
    // behind it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
    const GLenum none = GL_NONE;
    // There is no colour attachment, so colour output and reading are both switched off; desktop
    // OpenGL can otherwise treat the framebuffer as incomplete.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    // Leaves framebuffer 0 bound, so a caller that wants pictures elsewhere binds its target
    // before draw().
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The context must still be current here, and also for the program members, whose destructors run
// after this body.
GlRenderer::~GlRenderer() {
    for (GpuMesh& gpu : primitives_) release(gpu);
    for (auto& [key, gpu] : sceneMeshes_) release(gpu);
    for (StreamBuffer* s : {&particleInstances_, &trailVertices_, &interfaceVertices_, &worldInterfaceVertices_}) {
        glDeleteBuffers(1, &s->buffer);
        glDeleteVertexArrays(1, &s->vertexArray);
    }
    glDeleteBuffers(1, &particleCorners_);
    glDeleteVertexArrays(1, &emptyVertexArray_);
    glDeleteTextures(1, &atlas_);
    glDeleteTextures(1, &surfaceTexture_);
    glDeleteFramebuffers(1, &shadowFramebuffer_);
    glDeleteTextures(1, &shadowMap_);
}

// The pointer is to the start of the whole atlas, not to the first changed row: firstRow 3 in an
// atlas 512 wide starts reading at byte 1536. An empty or reversed range does nothing. The rows
// must lie within the height last set.
void GlRenderer::updateInterfaceAtlas(int firstRow, int endRow, const std::uint8_t* alpha) {
    if (endRow <= firstRow) return;
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, atlasWidth_, endRow - firstRow, GL_RED, GL_UNSIGNED_BYTE,
                    alpha + static_cast<std::ptrdiff_t>(firstRow) * atlasWidth_);
}

// Gives the texture new storage and remembers the width, which updateInterfaceAtlas needs to find
// a row.
void GlRenderer::setInterfaceAtlas(int width, int height, const std::uint8_t* alpha) {
    atlasWidth_ = width;
    glBindTexture(GL_TEXTURE_2D, atlas_);
    // Rows are packed without padding. Under the default alignment of 4, a row 5 texels wide would
    // be read as 8 bytes and the picture would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, alpha);
    setSampling(GL_LINEAR, GL_CLAMP_TO_EDGE);
}

// Serves first uploads and replacements alike: object names are made once, and a later call swaps
// the vertex and index contents while the instance buffer keeps its storage and capacity.
void GlRenderer::upload(GpuMesh& gpu, const MeshData& mesh) {
    if (!gpu.vertexArray) {
        glGenVertexArrays(1, &gpu.vertexArray);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
        glGenBuffers(1, &gpu.instanceBuffer);
    }
    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.positions.size() * sizeof(glm::vec3)),
                 mesh.positions.data(), GL_STATIC_DRAW);
    floatAttribute(0, 3, sizeof(glm::vec3), 0);
    // The index buffer binding is part of the vertex array's state, so it is made while that array
    // is bound and comes back with it at draw time.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.instanceBuffer);
    // A matrix attribute takes four locations, one per column. Column 2, for instance, goes to
    // location 4, 32 bytes past the start of the matrix.
    for (GLuint column = 0; column < 4; ++column)
        floatAttribute(2 + column, 4, sizeof(MeshInstance), offsetof(MeshInstance, model) + column * sizeof(glm::vec4),
                       1);
    floatAttribute(6, 4, sizeof(MeshInstance), offsetof(MeshInstance, color), 1);
    glBindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
}

// Deleting the name 0 is ignored by OpenGL, so a mesh that was never uploaded can be released too.
// The reset clears names and capacity, and a later upload starts afresh.
void GlRenderer::release(GpuMesh& gpu) {
    glDeleteBuffers(1, &gpu.vertexBuffer);
    glDeleteBuffers(1, &gpu.indexBuffer);
    glDeleteBuffers(1, &gpu.instanceBuffer);
    glDeleteVertexArrays(1, &gpu.vertexArray);
    gpu = {};
}

// Sends the placements and draws them in one call. Storage is replaced only when count exceeds the
// largest seen: 100, then 60, then 120 placements allocate, overwrite, allocate. The shadow pass
// sets counted to false, because the same placements are counted when the world is drawn.
void GlRenderer::drawInstances(GpuMesh& gpu, const MeshInstance* instances, std::size_t count, bool counted) {
    if (count == 0 || gpu.indexCount == 0) return;
    glBindVertexArray(gpu.vertexArray);
    // A vertex array does not restore the GL_ARRAY_BUFFER binding, so the upload target is bound
    // explicitly.
    glBindBuffer(GL_ARRAY_BUFFER, gpu.instanceBuffer);
    std::size_t bytes = count * sizeof(MeshInstance);
    if (count > gpu.instanceCapacity) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), instances, GL_STREAM_DRAW);
        gpu.instanceCapacity = count;
    } else {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances);
    }
    glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
    ++stats_.drawCalls;
    if (!counted) return;
    ++stats_.meshes;
    stats_.instances += static_cast<int>(count);
}

// Leaves the target's vertex array bound, and callers issue their draw call straight afterwards on
// the strength of that.
void GlRenderer::stream(StreamBuffer& target, const void* data, std::size_t bytes) {
    glBindVertexArray(target.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, target.buffer);
    if (bytes > target.capacityBytes) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_STREAM_DRAW);
        target.capacityBytes = bytes;
    } else {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
    }
}

// The owning program must be in use. A third component of 0 makes applyFog return the colour
// unchanged. With fog from 50 to 150, a point 100 away is mixed half and half.
void GlRenderer::setFog(GLint fogColor, GLint fogRange, const RenderFrame& frame) const {
    setVec4(fogColor, frame.look.fogColor);
    setVec3(fogRange, {frame.look.fogStart, frame.look.fogEnd, frame.look.fog ? 1.0f : 0.0f});
}

void GlRenderer::draw(const RenderFrame& frame) {
    stats_ = {};
    if (frame.hasCamera) {
        // Uploading comes first because the shadow pass already draws the scene meshes. The shadow
        // pass in turn precedes the viewport and scissor setup, since it changes both.
        uploadSceneMeshes(frame);
        shadowsDrawn_ = drawShadowMap(frame);
    }
    glViewport(frameOrigin_.x, frameOrigin_.y, frame.viewport.x, frame.viewport.y);
    // The clear keeps to the picture, so bars a window drew around it stay.
    glScissor(frameOrigin_.x, frameOrigin_.y, frame.viewport.x, frame.viewport.y);
    glEnable(GL_SCISSOR_TEST);
    // Clearing depth obeys the depth mask, and drawInterface leaves the mask off at the end of a
    // frame. Without this line the old depths would survive the clear.
    glDepthMask(GL_TRUE);
    glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, frame.clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (frame.hasCamera) {
        drawWorld(frame);
        drawSky(frame);
        drawParticles(frame);
        drawTrails(frame);
        drawWorldInterface(frame);
        releaseUndrawnSceneMeshes();
    }
    drawInterface(frame);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

void GlRenderer::drawSky(const RenderFrame& frame) {
    glEnable(GL_DEPTH_TEST);
    // The sky lies at depth 1.0, the same value the clear leaves, so GL_LESS would reject it
    // everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    sky_.use();
    // Taking only the 3 x 3 part drops the camera's position, so the sky turns with the view but
    // never shifts as the eye moves.
    glm::mat3 viewToWorld = glm::inverse(glm::mat3(frame.view));
    glUniformMatrix3fv(sky_.uniform("uViewToWorld"), 1, GL_FALSE, glm::value_ptr(viewToWorld));
    // The diagonal of a perspective projection holds the reciprocals of these tangents: an entry
    // of 2 gives a half extent of 0.5.
    glUniform2f(sky_.uniform("uHalfExtent"), 1.0f / frame.projection[0][0], 1.0f / frame.projection[1][1]);
    setVec4(sky_.uniform("uTop"), frame.look.skyTop);
    setVec4(sky_.uniform("uHorizon"), frame.look.skyHorizon);
    setVec4(sky_.uniform("uBottom"), frame.look.skyBottom);
    glBindVertexArray(emptyVertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    // Particles and trails do not set the depth test or its function themselves; they use the test
    // enabled above and the function restored here.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

void GlRenderer::drawWorld(const RenderFrame& frame) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    world_.use();
    setMatrix(world_.uniform("uViewProjection"), frame.projection * frame.view);
    setVec3(world_.uniform("uEye"), frame.eye);
    setVec3(world_.uniform("uSunDirection"), frame.look.sunDirection);
    setVec3(world_.uniform("uSunColor"), frame.look.sunColor);
    setVec3(world_.uniform("uAmbient"), frame.look.ambient);
    setFog(world_.uniform("uFogColor"), world_.uniform("uFogRange"), frame);
    // Samplers of different types may not share a texture unit in a draw call, and both would
    // start out on unit 0. The shadow map therefore takes unit 1 and the surface unit 2.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glUniform1i(world_.uniform("uShadowMap"), 1);
    setMatrix(world_.uniform("uWorldToShadowMap"), worldToShadowMap_);
    // When no map was drawn, the 0 makes the shader return full sunlight before it reads the map
    // or the matrix, which may be left from an earlier frame.
    glUniform2f(world_.uniform("uShadowReach"), frame.look.shadowDistance, shadowsDrawn_ ? 1.0f : 0.0f);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, surfaceTexture_);
    // A small device's texture setting leaves the finest levels out, as a smaller texture would.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL,
                    std::clamp(frame.look.textureMipmapLimit, 0, surfaceLevels_ - 1));
    glUniform1i(world_.uniform("uSurface"), 2);
    glActiveTexture(GL_TEXTURE0);
    const GLint surface = world_.uniform("uSurfaceStrength");
    glUniform1f(surface, 0.0f);
    // Shapes first and the broad planes (the ground) last, so the depth test spares the pixels
    // nearer things hide from being shaded twice.
    auto drawShapes = [&](bool planes) {
        for (std::size_t i = 0; i < primitives_.size(); ++i)
            if (isPlaneSlot(i) == planes)
                drawInstances(primitives_[i], frame.primitives[i].data(), frame.primitives[i].size());
    };
    drawShapes(false);

    // Scene meshes are seen from both sides (a track ribbon from below on a jump). They and the
    // ground planes are paved.
    glUniform1f(surface, surfaceStrength);
    glDisable(GL_CULL_FACE);
    for (const SceneMeshDraw& draw : frame.sceneMeshes) drawInstances(sceneMeshes_[draw.key], &draw.instance, 1);
    // Scene meshes are done, and the ground planes are drawn from their front side only, like the
    // other shapes.
    glEnable(GL_CULL_FACE);
    drawShapes(true);
}

// Clears the marks, then marks each mesh the frame names, so releaseUndrawnSceneMeshes can drop
// the rest. Draws sharing a key share one mesh, and since uploads finish before drawing starts,
// the last version uploaded is what they show.
void GlRenderer::uploadSceneMeshes(const RenderFrame& frame) {
    for (auto& [key, gpu] : sceneMeshes_) gpu.drawnThisFrame = false;
    for (const SceneMeshDraw& draw : frame.sceneMeshes) {
        auto [it, added] = sceneMeshes_.try_emplace(draw.key);
        GpuMesh& gpu = it->second;
        // A new entry has version 0, which could equal the version asked for, so being newly added
        // is tested as well. The mesh data is read only when one of the two holds.
        if (added || gpu.version != draw.version) {
            upload(gpu, *draw.mesh);
            gpu.version = draw.version;
        }
        gpu.drawnThisFrame = true;
    }
}

// Frees meshes the frame did not name; one that returns later is uploaded again. The iterator
// advances through erase's result, as the erased one is no longer valid. Frames without a camera
// skip this along with the marking, so their meshes stay.
void GlRenderer::releaseUndrawnSceneMeshes() {
    for (auto it = sceneMeshes_.begin(); it != sceneMeshes_.end();) {
        if (it->second.drawnThisFrame) {
            ++it;
        } else {
            release(it->second);
            it = sceneMeshes_.erase(it);
        }
    }
}

// The map covers a ball around the part of the view within the shadow distance, seen along the
// sun. Its centre moves in whole texels, so shadow edges stand still while the camera moves.
bool GlRenderer::drawShadowMap(const RenderFrame& frame) {
    const float reach = frame.look.shadowDistance;
    // Written as a negation so that a NaN distance also means no shadows.
    if (!(reach > 0.0f)) return false;
    // The camera looks along its negative z axis, and the third column of the inverted view is
    // that axis in world space.
    const glm::vec3 forward = -glm::vec3(glm::inverse(frame.view)[2]);
    // The ball is centred half the reach ahead of the eye. For a reach of 100 that is 50 ahead
    // with a radius of 80, so it spans from 30 behind the eye to 130 in front. Points outside the
    // map count as sunlit.
    const float radius = reach * 0.8f;
    const glm::vec3 sun = glm::normalize(frame.look.sunDirection);
    // lookAt needs an up vector that is not parallel to the view direction, so a sun within about
    // 8 degrees of vertical switches to the z axis.
    const glm::vec3 up = std::abs(sun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // Looking from the origin rather than from the eye makes this a pure rotation, which gives the
    // texel snapping below a grid that does not move with the camera.
    const glm::mat4 sunView = glm::lookAt(glm::vec3(0.0f), sun, up);
    glm::vec3 centre(sunView * glm::vec4(frame.eye + forward * (reach * 0.5f), 1.0f));
    // With a radius of 80 a texel is 160 / 1024 = 0.15625 units, and a centre.x of 10.1 snaps to
    // 64 texels, 10.0. The z is left alone, as it shifts depth and not the edges.
    const float texel = 2.0f * radius / static_cast<float>(shadowMapSize);
    centre.x = std::floor(centre.x / texel) * texel;
    centre.y = std::floor(centre.y / texel) * texel;
    // Casters up to two radii towards the sun from the covered ball still throw their shadow in.
    const glm::mat4 sunProjection = glm::ortho(centre.x - radius, centre.x + radius, centre.y - radius,
                                               centre.y + radius, -centre.z - 3.0f * radius, -centre.z + radius);
    const glm::mat4 sunViewProjection = sunProjection * sunView;
    // Takes clip coordinates from -1..1 to the 0..1 of texture lookups, halving first and shifting
    // second: -1 becomes 0 and 1 stays 1. An orthographic projection keeps w at 1, so the shader
    // needs no division.
    const glm::mat4 toTexture =
        glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    worldToShadowMap_ = toTexture * sunViewProjection;

    // The caller's framebuffer need not be 0, so it is remembered here and bound again at the end
    // for the picture itself.
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glViewport(0, 0, shadowMapSize, shadowMapSize);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE); // planes and bands have one side
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths slightly away from the sun, more on steeply slanted triangles, so
    // that lit surfaces do not speckle with their own shadow.
    glPolygonOffset(2.0f, 4.0f);
    shadowDepth_.use();
    setMatrix(shadowDepth_.uniform("uSunViewProjection"), sunViewProjection);
    // The ground planes lie under everything: they take shadows but throw none. Of the rest only
    // what stands within the map's square is drawn: the track runs on far beyond the reach.
    for (std::size_t i = 0; i < primitives_.size(); ++i) {
        if (isPlaneSlot(i)) continue;
        casters_.clear();
        for (const MeshInstance& placed : frame.primitives[i]) {
            // The fourth column of a placement is its position, here taken to clip space, where
            // the map's square runs from -1 to 1.
            const glm::vec4 at = sunViewProjection * placed.model[3];
            // The longest scaled axis, in units of the map's half width, serves as a margin. With
            // a radius of 80 and a scale of 8 it is 0.1, so the shape is kept while its centre is
            // within 1.1. Depth has no lower limit here, since shapes towards the sun can still
            // cast into the square.
            const float size =
                std::max({glm::length(glm::vec3(placed.model[0])), glm::length(glm::vec3(placed.model[1])),
                          glm::length(glm::vec3(placed.model[2]))}) /
                radius;
            if (std::abs(at.x) <= 1.0f + size && std::abs(at.y) <= 1.0f + size && at.z <= 1.0f + size)
                casters_.push_back(placed);
        }
        drawInstances(primitives_[i], casters_.data(), casters_.size(), false);
    }
    // Scene meshes skip that test because a mesh's position says little about how far its vertices
    // extend.
    for (const SceneMeshDraw& draw : frame.sceneMeshes) drawInstances(sceneMeshes_[draw.key], &draw.instance, 1, false);
    // Left on, the offset would also shift the depths of the world pass.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    return true;
}

// With depth writes off, particles are hidden by the world but not by one another, and they blend
// in the order the frame lists them.
void GlRenderer::drawParticles(const RenderFrame& frame) {
    if (frame.particles.empty()) return;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    particles_.use();
    setMatrix(particles_.uniform("uView"), frame.view);
    setMatrix(particles_.uniform("uProjection"), frame.projection);
    setFog(particles_.uniform("uFogColor"), particles_.uniform("uFogRange"), frame);
    stream(particleInstances_, frame.particles.data(), frame.particles.size() * sizeof(ParticleDraw));
    // Draws the four shared corners once per particle, so a particle costs one ParticleDraw in the
    // buffer rather than four vertices.
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(frame.particles.size()));
    ++stats_.drawCalls;
    glDepthMask(GL_TRUE);
}

// The vertices form a plain triangle list, three per triangle. Like particles, trails test against
// the world's depth without writing their own, so overlapping pieces blend.
void GlRenderer::drawTrails(const RenderFrame& frame) {
    if (frame.trailTriangles.empty()) return;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    trails_.use();
    setMatrix(trails_.uniform("uViewProjection"), frame.projection * frame.view);
    setVec3(trails_.uniform("uEye"), frame.eye);
    setFog(trails_.uniform("uFogColor"), trails_.uniform("uFogRange"), frame);
    stream(trailVertices_, frame.trailTriangles.data(), frame.trailTriangles.size() * sizeof(ColorVertex));
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(frame.trailTriangles.size()));
    ++stats_.drawCalls;
    glDepthMask(GL_TRUE);
}

// Canvases standing in the world can be hidden by it, so the depth test is on. useInterface
// switches depth writes off, and they are restored at the end.
void GlRenderer::drawWorldInterface(const RenderFrame& frame) {
    if (frame.worldUiTriangles.empty()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    useInterface(frame.projection * frame.view, frame.eye, frame);
    stream(worldInterfaceVertices_, frame.worldUiTriangles.data(),
           frame.worldUiTriangles.size() * sizeof(WorldUiVertex));
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(frame.worldUiTriangles.size()));
    ++stats_.drawCalls;
    ++stats_.interfaceBatches;
    glDepthMask(GL_TRUE);
}

void GlRenderer::drawInterface(const RenderFrame& frame) {
    if (frame.uiTriangles.empty()) return;
    // The screen interface covers whatever was drawn before it, regardless of depth.
    glDisable(GL_DEPTH_TEST);
    const glm::vec2 screen(frame.viewport);
    // Bottom and top are swapped so y runs downwards from the upper left corner. In an 800 x 600
    // viewport, pixel (400, 300) lands at the centre of clip space.
    useInterface(glm::ortho(0.0f, screen.x, screen.y, 0.0f, -1.0f, 1.0f), glm::vec3(0.0f), std::nullopt);
    stream(interfaceVertices_, frame.uiTriangles.data(), frame.uiTriangles.size() * sizeof(UiVertex));
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(frame.uiTriangles.size()));
    ++stats_.drawCalls;
    ++stats_.interfaceBatches;
}

// Sets up what both interface passes share and leaves the depth test to them, because one needs it
// and the other does not. Depth writes are still off on return.
void GlRenderer::useInterface(const glm::mat4& toClip, glm::vec3 eye,
                              std::optional<std::reference_wrapper<const RenderFrame>> fogged) {
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    interface_.use();
    setMatrix(interface_.uniform("uViewProjection"), toClip);
    setVec3(interface_.uniform("uEye"), eye);
    // A zero range switches fog off through its third component, so the colour last set no longer
    // matters; the shader's lower bound on the divisor prevents a division by zero.
    if (fogged) setFog(interface_.uniform("uFogColor"), interface_.uniform("uFogRange"), *fogged);
    else setVec3(interface_.uniform("uFogRange"), glm::vec3(0.0f));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glUniform1i(interface_.uniform("uAtlas"), 0);
}

} // namespace engine
