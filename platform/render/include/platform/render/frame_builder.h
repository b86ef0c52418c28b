#pragma once
#include "platform/render/frustum.h"
#include "platform/render/interface_builder.h"
#include "platform/render/render_frame.h"
#include "platform/render/ribbon_mesh.h"
#include "platform/spline/spline_point.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Engine;
class GameObject;
class TrackRibbon;

/// Reads what a frame shows out of the engine's scenes into a RenderFrame: the main camera's
/// view, the scene-wide look, the interface (screen canvases and world-space badges) and every
/// drawable component of the active objects that the camera
/// can see: shapes and particles outside its frustum are left out, shapes under a pixel across
/// too, and shapes a few pixels across take the coarse meshes. It only reads;
/// no game state changes. Walks each active object once, carrying world matrices down the tree,
/// and reuses its lists, so a steady scene allocates nothing. Track ribbons are built here, in
/// their curve's local space, and kept until the curve's points or the ribbon's fields change.
class FrameBuilder {
public:
    /// Fills out for a picture of viewport pixels. O(active objects + their components).
    void build(Engine& engine, glm::ivec2 viewport, RenderFrame& out);
    /// Where the interface's letters come from; without one, text is left out. Not owned.
    void setGlyphSource(GlyphSource* glyphs) { interface_.setGlyphSource(glyphs); }
    /// While out is set, each build refills it with the texts drawn (see InterfaceBuilder).
    void recordTexts(std::vector<DrawnText>* out) {
        recorded_ = out;
        interface_.recordTexts(out);
    }

private:
    struct Visit {
        const GameObject* object;
        glm::mat4 parentWorld;
    };
    // A built track band and what it was built from.
    struct Ribbon {
        std::vector<SplinePoint> points;
        bool closed = false;
        float width = 0, thickness = 0, spacing = 0;
        MeshData mesh;
        std::uint64_t version = 0;
        bool seen = false;
    };
    void buildOnce(Engine& engine, glm::ivec2 viewport, RenderFrame& out);
    void visitObject(const GameObject& object, const glm::mat4& world, RenderFrame& out);
    WorldView worldView(const RenderFrame& out) const;
    void addRibbon(const GameObject& object, const TrackRibbon& ribbon, const glm::mat4& world, RenderFrame& out);

    std::vector<Visit> stack_;
    Frustum frustum_{glm::mat4(1.0f)};
    glm::vec4 depthRow_{0.0f};        // dot with a world point gives its distance in front of the eye
    float pixelsPerUnitAtOne_ = 1.0f; // screen pixels a unit spans one unit in front of the eye
    std::unordered_map<std::uint64_t, Ribbon> ribbons_;
    std::vector<RibbonSample> samples_;
    std::uint64_t nextVersion_ = 1;
    InterfaceBuilder interface_;
    std::vector<DrawnText>* recorded_ = nullptr;
};

} // namespace engine
