#include "platform/render/interface_builder.h"

#include "platform/engine/game_object.h"
#include "platform/ui/backdrop.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/world_label.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace engine {

namespace {

constexpr float twoPi = 2.0f * std::numbers::pi_v<float>;
// Letters are rasterised at whole pixel sizes up to this; larger text is scaled up.
constexpr int largestPixelSize = 256;
// World-space text is rasterised at sizes in steps of this many pixels, so a badge that moves
// nearer reuses its letters for a while instead of filling the atlas with every size.
constexpr int worldPixelStep = 8;
constexpr int largestWorldPixelSize = 128;

glm::vec4 toVec4(const Color& c) { return {c.r, c.g, c.b, c.a}; }

constexpr float diagonal = 0.7071f;
constexpr glm::vec2 outlineDirections[] = {{1, 0},
                                           {-1, 0},
                                           {0, 1},
                                           {0, -1},
                                           {diagonal, diagonal},
                                           {-diagonal, diagonal},
                                           {diagonal, -diagonal},
                                           {-diagonal, -diagonal}};

// A radial fill: a fan from the centre sweeping `amount` of a turn from the middle of the
// origin side. The sweep runs over the rectangle as if it were square, so every eighth of a turn
// ends on a corner or a side's middle whatever the rectangle's shape.
void addRadial(const Rect& rect, int origin, bool clockwise, float amount, glm::vec2 uv, glm::vec4 color,
               std::vector<UiVertex>& out) {
    static constexpr float startAngles[] = {0.5f, 0.0f, 1.5f, 1.0f}; // bottom, right, top, left: turns of pi, y down
    const float start = startAngles[std::clamp(origin, 0, 3)] * std::numbers::pi_v<float>;
    const float turn = clockwise ? 1.0f : -1.0f;
    const float sweep = amount * twoPi;
    const glm::vec2 centre = rect.center(), half = rect.size() * 0.5f;
    // On the square's edge in direction a (y down, so growing a turns clockwise on screen).
    auto edge = [&](float a) {
        glm::vec2 d{std::cos(start + turn * a), std::sin(start + turn * a)};
        return centre + d / std::max(std::abs(d.x), std::abs(d.y)) * half;
    };
    const float eighth = twoPi / 8.0f;
    glm::vec2 previous = edge(0.0f);
    // Corners lie an odd number of eighths from the middle of any side.
    for (float a = eighth;; a += 2.0f * eighth) {
        const float to = std::min(a, sweep);
        const glm::vec2 next = edge(to);
        out.insert(out.end(), {{centre, uv, color}, {previous, uv, color}, {next, uv, color}});
        previous = next;
        if (to >= sweep) break;
    }
}

// The built-in "Circle" sprite: the ellipse inscribed in the rectangle, as a fan of thin slices.
void addDisc(const Rect& rect, glm::vec2 uv, glm::vec4 color, std::vector<UiVertex>& out) {
    constexpr int slices = 40;
    const glm::vec2 centre = rect.center(), half = rect.size() * 0.5f;
    auto edge = [&](int i) {
        const float a = twoPi * static_cast<float>(i) / slices;
        return centre + glm::vec2(std::cos(a), std::sin(a)) * half;
    };
    for (int i = 0; i < slices; ++i)
        out.insert(out.end(), {{centre, uv, color}, {edge(i), uv, color}, {edge(i + 1), uv, color}});
}

UiVertex lerp(const UiVertex& a, const UiVertex& b, float t) {
    return {a.position + (b.position - a.position) * t, a.uv + (b.uv - a.uv) * t, a.color + (b.color - a.color) * t};
}

// Keeps the part of a convex polygon on the inner side of one edge of a clip rectangle.
template <std::size_t N>
std::size_t clipEdge(const std::array<UiVertex, N>& in, std::size_t count, std::array<UiVertex, N>& out, int axis,
                     float limit, bool keepBelow) {
    std::size_t kept = 0;
    auto inside = [&](const UiVertex& v) { return keepBelow ? v.position[axis] <= limit : v.position[axis] >= limit; };
    for (std::size_t i = 0; i < count; ++i) {
        const UiVertex& a = in[i];
        const UiVertex& b = in[(i + 1) % count];
        const bool ia = inside(a), ib = inside(b);
        if (ia) out[kept++] = a;
        if (ia != ib) out[kept++] = lerp(a, b, (limit - a.position[axis]) / (b.position[axis] - a.position[axis]));
    }
    return kept;
}

} // namespace

void InterfaceBuilder::addScreen(UiSystem& ui, RenderFrame& out) {
    worldHidden_ = false;
    for (const Graphic* graphic : ui.drawList()) {
        if (dynamic_cast<const Backdrop*>(graphic)) {
            worldHidden_ = true;
            if (recorded_) recorded_->clear(); // the texts drawn so far lie under the panel
        }
        const RectTransform& rect = graphic->rectTransform();
        const std::size_t from = out.uiTriangles.size();
        addGraphic(*graphic, rect.screenRect(), std::abs(rect.screenScale().y), 1.0f, false, out.uiTriangles);
        if (Rect cut; out.uiTriangles.size() > from && clipRectOf(*graphic, cut)) clip(out.uiTriangles, from, cut);
        if (recorded_ && out.uiTriangles.size() > from) {
            glm::vec2 lo(out.uiTriangles[from].position), hi = lo;
            for (std::size_t i = from; i < out.uiTriangles.size(); ++i)
                lo = glm::min(lo, out.uiTriangles[i].position), hi = glm::max(hi, out.uiTriangles[i].position);
            record(*graphic, lo, hi, false);
        }
    }
}

void InterfaceBuilder::record(const Graphic& graphic, glm::vec2 min, glm::vec2 max, bool inWorld) {
    const auto* text = dynamic_cast<const Text*>(&graphic);
    if (!text) return;
    recorded_->push_back({text->text, toVec4(graphic.displayColor()), toVec4(text->outline), inWorld, min, max});
}

void InterfaceBuilder::addGraphic(const Graphic& graphic, const Rect& rect, float fontScale, float pixelsPerUnit,
                                  bool stepped, std::vector<UiVertex>& out) {
    const glm::vec4 color = toVec4(graphic.displayColor());
    if (color.a <= 0.0f) return;
    if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
        addImage(*image, rect, color, out);
        return;
    }
    const auto* text = dynamic_cast<const Text*>(&graphic);
    if (!text || !glyphs_ || text->text.empty()) return;
    const float fontSize = text->fontSize * fontScale;
    const float pixels = fontSize * pixelsPerUnit;
    if (!(pixels >= 0.5f)) return; // also refuses NaN
    const int largest = stepped ? largestWorldPixelSize : largestPixelSize;
    const float wanted = stepped ? std::ceil(pixels / worldPixelStep) * worldPixelStep : std::round(pixels);
    const int pixelSize = static_cast<int>(std::clamp(wanted, 1.0f, static_cast<float>(largest)));
    if (text->outline.a > 0.0f) {
        // Eight copies in the outline colour around the letters: a ring of 6% of the letter
        // height, kept between 3 and 4 pixels, faded with the text.
        const float ring = std::clamp(pixels * 0.06f, 3.0f, 4.0f) / pixelsPerUnit;
        const glm::vec4 outline = toVec4(text->outline) * glm::vec4(1, 1, 1, color.a);
        for (const glm::vec2 d : outlineDirections) {
            const Rect moved{rect.min + d * ring, rect.max + d * ring};
            text_.add(text->text, {moved, fontSize, text->alignment, text->wrap, outline}, pixelSize, *glyphs_, out);
        }
    }
    text_.add(text->text, {rect, fontSize, text->alignment, text->wrap, color}, pixelSize, *glyphs_, out);
}

void InterfaceBuilder::addImage(const Image& image, const Rect& rect, glm::vec4 color,
                                std::vector<UiVertex>& out) const {
    const glm::vec2 uv = glyphs_ ? glyphs_->solidUv() : glm::vec2(0.0f);
    const float amount = image.fillMethod == FillMethod::None ? 1.0f : image.fillAmount();
    if (amount <= 0.0f) return;
    if (image.sprite == "Circle" && image.fillMethod == FillMethod::None) {
        addDisc(rect, uv, color, out);
        return;
    }
    if (image.fillMethod == FillMethod::Radial360 && amount < 1.0f) {
        addRadial(rect, image.fillOrigin, image.fillClockwise, amount, uv, color, out);
        return;
    }
    const Rect part = image.fillMethod == FillMethod::None ? rect : image.filledPart(rect);
    appendQuad(out, part.min, part.max, uv, uv, color);
}

// The intersection of the viewports of the scroll views, and of the filled parts of the images
// that clip their children to their fill, that the graphic is inside, if any.
bool InterfaceBuilder::clipRectOf(const Graphic& graphic, Rect& clip) const {
    bool found = false;
    for (const Transform* t = graphic.transform().parent(); t; t = t->parent()) {
        const GameObject& object = t->gameObject();
        const RectTransform* rect = rectOf(object);
        if (!rect) break;
        const ScrollRect* scroll = object.getComponent<ScrollRect>();
        const Image* mask = object.getComponent<Image>();
        const bool masks = mask && mask->clipChildrenToFill && mask->isActiveAndEnabled();
        if (!masks && (!scroll || !scroll->isActiveAndEnabled())) continue;
        const Rect view = masks ? mask->filledPart(rect->screenRect()) : rect->screenRect();
        clip = found ? Rect{glm::max(clip.min, view.min), glm::min(clip.max, view.max)} : view;
        found = true;
    }
    return found;
}

// Cuts the triangles from `from` on to the rectangle (Sutherland-Hodgman on each), keeping
// their atlas coordinates and colours in step.
void InterfaceBuilder::clip(std::vector<UiVertex>& triangles, std::size_t from, const Rect& cut) {
    clipped_.clear();
    for (std::size_t i = from; i + 2 < triangles.size(); i += 3) {
        std::array<UiVertex, 8> a{triangles[i], triangles[i + 1], triangles[i + 2]}, b{};
        std::size_t n = 3;
        n = clipEdge(a, n, b, 0, cut.min.x, false);
        n = clipEdge(b, n, a, 0, cut.max.x, true);
        n = clipEdge(a, n, b, 1, cut.min.y, false);
        n = clipEdge(b, n, a, 1, cut.max.y, true);
        for (std::size_t k = 1; k + 1 < n; ++k) clipped_.insert(clipped_.end(), {a[0], a[k], a[k + 1]});
    }
    triangles.resize(from);
    triangles.insert(triangles.end(), clipped_.begin(), clipped_.end());
}

void InterfaceBuilder::addWorldCanvas(const Canvas& canvas, const glm::mat4& world, const WorldView& view) {
    const RectTransform* rect = rectOf(canvas.gameObject());
    if (!rect || !rect->isActiveAndEnabled() || !rect->laidOut()) return;
    // Interface units run right and down on the face. Its front is the forward (-Z) side, where
    // the object's -X is to the viewer's right; seen from behind it is drawn mirrored, so a badge
    // reads the right way from wherever the camera is.
    const bool fromFront = glm::dot(-glm::vec3(world[2]), view.eye - glm::vec3(world[3])) >= 0.0f;
    const glm::mat4 face = world * glm::mat4(glm::vec4(fromFront ? -1 : 1, 0, 0, 0), glm::vec4(0, -1, 0, 0),
                                             glm::vec4(0, 0, 1, 0), glm::vec4(0, 0, 0, 1));
    const float scale = std::sqrt(std::max(
        {glm::dot(glm::vec3(world[0]), glm::vec3(world[0])), glm::dot(glm::vec3(world[1]), glm::vec3(world[1]))}));
    addWorldFace(*rect, face, scale, view);
}

void InterfaceBuilder::addWorldLabel(const WorldLabel& label, const glm::mat4& world, const WorldView& view) {
    const RectTransform* rect = rectOf(label.gameObject());
    if (!rect || !rect->isActiveAndEnabled() || !rect->laidOut()) return;
    float scale = std::sqrt(std::max(
        {glm::dot(glm::vec3(world[0]), glm::vec3(world[0])), glm::dot(glm::vec3(world[1]), glm::vec3(world[1]))}));
    // Right along the camera's right, down against its up: the label reads upright wherever it is.
    const glm::vec3 at = glm::vec3(world[3]) + label.offset;
    if (const float depth = glm::dot(view.depthRow, glm::vec4(at, 1.0f));
        label.maxScreenHeight > 0.0f && depth > 0.0f) {
        const float shown = rect->size().y * scale * view.pixelsPerUnitAtOne / depth;
        const float tallest = label.maxScreenHeight * view.viewport.y;
        if (shown > tallest) scale *= tallest / shown;
    }
    const glm::mat4 face(glm::vec4(view.right * scale, 0.0f), glm::vec4(-view.up * scale, 0.0f),
                         glm::vec4(glm::cross(view.right, view.up) * scale, 0.0f), glm::vec4(at, 1.0f));
    addWorldFace(*rect, face, scale, view);
}

void InterfaceBuilder::addWorldFace(const RectTransform& rect, const glm::mat4& face, float scale,
                                    const WorldView& view) {
    const glm::vec2 size = rect.size();
    const glm::vec2 middle = (glm::vec2(0.5f) - rect.pivot()) * size;
    const glm::vec3 centre(face * glm::vec4(middle, 0.0f, 1.0f));
    // Twice the rectangle's half diagonal: labels often run past a small badge's rectangle.
    const float radius = glm::length(size) * scale;
    if (view.frustum && !view.frustum->intersectsSphere(centre, radius)) return;
    const float depth = glm::dot(view.depthRow, glm::vec4(centre, 1.0f));
    if (depth <= 0.0f) return;
    const std::size_t begin = worldScratch_.size();
    recordingView_ = &view;
    addWorldTree(rect.transform(), face, scale * view.pixelsPerUnitAtOne / depth);
    recordingView_ = nullptr;
    if (worldScratch_.size() > begin) worldCanvases_.push_back({depth, begin, worldScratch_.size()});
}

void InterfaceBuilder::addWorldTree(const Transform& node, const glm::mat4& toWorld, float pixelsPerUnit) {
    const RectTransform* rect = rectOf(node.gameObject());
    if (const Graphic* graphic = rect->graphic(); graphic && graphic->isActiveAndEnabled()) {
        local_.clear();
        const glm::vec2 size = rect->size();
        const Rect own{-rect->pivot() * size, (glm::vec2(1.0f) - rect->pivot()) * size};
        addGraphic(*graphic, own, 1.0f, pixelsPerUnit, true, local_);
        for (const UiVertex& v : local_)
            worldScratch_.push_back({glm::vec3(toWorld * glm::vec4(v.position, 0.0f, 1.0f)), v.uv, v.color});
        if (recorded_ && recordingView_ && !local_.empty()) {
            glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
            for (std::size_t i = worldScratch_.size() - local_.size(); i < worldScratch_.size(); ++i) {
                const glm::vec4 clip = recordingView_->toClip * glm::vec4(worldScratch_[i].position, 1.0f);
                const glm::vec2 ndc = glm::vec2(clip) / clip.w;
                const glm::vec2 pixel{(ndc.x + 1.0f) * 0.5f * recordingView_->viewport.x,
                                      (1.0f - ndc.y) * 0.5f * recordingView_->viewport.y};
                lo = glm::min(lo, pixel), hi = glm::max(hi, pixel);
            }
            record(*graphic, lo, hi, true);
        }
    }
    for (const Transform* child : node.children()) {
        const GameObject& object = child->gameObject();
        if (!object.activeInHierarchy() || object.isDestroying()) continue;
        const RectTransform* childRect = rectOf(object);
        if (!childRect || !childRect->isActiveAndEnabled()) continue;
        addWorldTree(*child, toWorld * child->localMatrix(), pixelsPerUnit * std::abs(child->localScale().y));
    }
}

void InterfaceBuilder::finishWorld(RenderFrame& out) {
    std::sort(worldCanvases_.begin(), worldCanvases_.end(),
              [](const WorldCanvas& a, const WorldCanvas& b) { return a.depth > b.depth; });
    for (const WorldCanvas& c : worldCanvases_)
        out.worldUiTriangles.insert(out.worldUiTriangles.end(),
                                    worldScratch_.begin() + static_cast<std::ptrdiff_t>(c.begin),
                                    worldScratch_.begin() + static_cast<std::ptrdiff_t>(c.end));
}

} // namespace engine
