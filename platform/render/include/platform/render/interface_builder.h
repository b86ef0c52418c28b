#pragma once
#include "platform/render/drawn_text.h"
#include "platform/render/frustum.h"
#include "platform/render/glyph_source.h"
#include "platform/render/render_frame.h"
#include "platform/render/text_layout.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class Canvas;
class Graphic;
class WorldLabel;
class Image;
class RectTransform;
class Transform;
class UiSystem;

/// What a world-space canvas needs to know of the camera.
struct WorldView {
    const Frustum* frustum = nullptr;
    glm::vec4 depthRow{0.0f};        ///< dot with a world point gives its distance in front of the eye
    float pixelsPerUnitAtOne = 1.0f; ///< screen pixels a unit spans one unit in front of the eye
    glm::vec3 eye{0.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f}; ///< the camera's right and up in world axes
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    glm::mat4 toClip{1.0f};   ///< world to clip space, for the boxes of recorded texts
    glm::vec2 viewport{1.0f}; ///< the picture's size in pixels
};

/// Turns the interface into triangles for one batch of screen canvases and one of world-space
/// canvases: images as rectangles (cut down to their fill: horizontal, vertical or radial),
/// text as letter quads from the glyph source, all sampling one atlas, so the draw calls do not
/// grow with the widgets. Graphics inside a scroll view are cut to its rectangle. Reads the
/// interface as the last pass laid it out; changes nothing. O(graphics + letters).
class InterfaceBuilder {
public:
    /// Where letters come from; without one, text is left out. Not owned.
    void setGlyphSource(GlyphSource* glyphs) { glyphs_ = glyphs; }
    GlyphSource* glyphSource() const { return glyphs_; }

    /// Appends the screen canvases' graphics, back to front, to out.uiTriangles.
    void addScreen(UiSystem& ui, RenderFrame& out);
    /// While out is set, every text drawn is also appended to it, box and colours (a check on a
    /// picture reads them; play never sets it). Not owned.
    void recordTexts(std::vector<DrawnText>* out) { recorded_ = out; }
    /// Whether the last addScreen drew a Backdrop: world labels and canvases are then left out.
    bool worldHidden() const { return worldHidden_; }
    /// Collects a world-space root canvas placed by world (its object's world matrix), read
    /// upright with the object's up and left to right from the side the eye is on. Left out when
    /// the camera cannot see it.
    void addWorldCanvas(const Canvas& canvas, const glm::mat4& world, const WorldView& view);
    /// Collects a world label placed at world's origin plus its offset, in the camera's plane and
    /// scaled by world's scale. Left out when the camera cannot see it.
    void addWorldLabel(const WorldLabel& label, const glm::mat4& world, const WorldView& view);
    /// Forgets the world canvases collected so far.
    void beginWorld() { worldCanvases_.clear(), worldScratch_.clear(); }
    /// Appends the world canvases collected since beginWorld, farthest first, to out.
    void finishWorld(RenderFrame& out);

private:
    struct WorldCanvas {
        float depth;
        std::size_t begin, end; // in worldScratch_
    };
    // fontScale turns canvas units into the rectangle's units, pixelsPerUnit those into screen
    // pixels; stepped rounds letter sizes up to steps (world canvases).
    void addGraphic(const Graphic& graphic, const Rect& rect, float fontScale, float pixelsPerUnit, bool stepped,
                    std::vector<UiVertex>& out);
    void addImage(const Image& image, const Rect& rect, glm::vec4 color, std::vector<UiVertex>& out) const;
    void addWorldTree(const Transform& node, const glm::mat4& toWorld, float pixelsPerUnit);
    // Collects the tree of rect drawn by face (interface units to world) if the view sees it.
    void addWorldFace(const RectTransform& rect, const glm::mat4& face, float scale, const WorldView& view);
    bool clipRectOf(const Graphic& graphic, Rect& clip) const;
    void clip(std::vector<UiVertex>& triangles, std::size_t from, const Rect& clip);

    GlyphSource* glyphs_ = nullptr;
    bool worldHidden_ = false;
    std::vector<DrawnText>* recorded_ = nullptr;
    const WorldView* recordingView_ = nullptr; // the view of the world canvas being collected
    void record(const Graphic& graphic, glm::vec2 min, glm::vec2 max, bool inWorld);
    TextLayout text_;
    std::vector<UiVertex> local_, clipped_;
    std::vector<WorldUiVertex> worldScratch_;
    std::vector<WorldCanvas> worldCanvases_;
};

} // namespace engine
