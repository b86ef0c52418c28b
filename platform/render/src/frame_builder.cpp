/*
 * Turns the live scene into a flat frame of draw data for one camera. The screen interface is
 * added first, then the objects of the active and persistent scenes are walked from a stack,
 * composing world matrices from parent to child. Each visited object's components become primitive
 * instances, particles, trail triangles, ribbon meshes or world-space interface faces, with
 * primitives and particles culled against the frustum. The camera values are set before the walk
 * because culling, level of detail and trails read them. Ribbon meshes are cached between frames
 * and dropped when a walk no longer reaches them.
 */
#include "platform/render/frame_builder.h"

#include "platform/camera/camera.h"
#include "platform/effects/mesh_renderer.h"
#include "platform/effects/particle_system.h"
#include "platform/effects/trail_renderer.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/render/track_ribbon.h"
#include "platform/render_settings/render_settings.h"
#include "platform/spline/spline_computer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/world_label.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

glm::vec4 toVec4(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// visitObject casts a component's shape straight to PrimitiveMesh, so both enums must keep the
// same order. None equals the mesh count, which puts it just past the last valid index.
static_assert(static_cast<int>(Primitive::Box) == static_cast<int>(PrimitiveMesh::Box) &&
                  static_cast<int>(Primitive::Sphere) == static_cast<int>(PrimitiveMesh::Sphere) &&
                  static_cast<int>(Primitive::Capsule) == static_cast<int>(PrimitiveMesh::Capsule) &&
                  static_cast<int>(Primitive::Cylinder) == static_cast<int>(PrimitiveMesh::Cylinder) &&
                  static_cast<int>(Primitive::Cone) == static_cast<int>(PrimitiveMesh::Cone) &&
                  static_cast<int>(Primitive::Plane) == static_cast<int>(PrimitiveMesh::Plane) &&
                  static_cast<int>(Primitive::None) == primitiveMeshCount,
              "the component's shapes index the renderer's built-in meshes");

// Local-space particles are carried along by the object's matrix; the others already hold world
// positions, so the identity leaves them alone. Size is used as stored, so the object's scale
// spreads particles apart without enlarging them.
void addParticles(const ParticleSystem& system, const glm::mat4& world, const Frustum& frustum, RenderFrame& out) {
    glm::mat4 toWorld = system.simulationSpace == SimulationSpace::Local ? world : glm::mat4(1.0f);
    for (const Particle& p : system.particles()) {
        glm::vec3 at(toWorld * glm::vec4(p.position, 1.0f));
        if (frustum.intersectsSphere(at, p.size * 0.5f)) out.particles.push_back({at, p.size, toVec4(p.color)});
    }
}

// Largest stretch of a matrix along any axis, bounding how far it moves a point off its centre.
float largestScale(const glm::mat4& m) {
    // The columns are the images of the unit axes. Their squared lengths are compared so that only
    // one square root is needed.
    float x = glm::dot(glm::vec3(m[0]), glm::vec3(m[0]));
    float y = glm::dot(glm::vec3(m[1]), glm::vec3(m[1]));
    float z = glm::dot(glm::vec3(m[2]), glm::vec3(m[2]));
    return std::sqrt(std::max({x, y, z}));
}

// A camera-facing band through the trail's points, from the oldest to the object itself, fading
// out with age.
void addTrail(const TrailRenderer& trail, glm::vec3 head, RenderFrame& out) {
    const int count = trail.pointCount();
    if (count == 0 || trail.width <= 0.0f) return;
    const glm::vec4 color = toVec4(trail.color);
    const float halfWidth = trail.width * 0.5f;
    // Index count stands for the object's current position, so count stored points give count
    // segments and even a single point yields a band.
    auto pointAt = [&](int i) { return i < count ? trail.point(i).position : head; };
    auto alphaAt = [&](int i) {
        float age = i < count ? trail.pointAge(i) : 0.0f;
        // With a time of 2, a point aged 0.5 keeps 0.75 of the colour's alpha. A time of zero or
        // less means no fading and also avoids the division.
        return trail.time > 0.0f ? color.a * glm::clamp(1.0f - age / trail.time, 0.0f, 1.0f) : color.a;
    };
    // Half the band's width at a point, perpendicular both to the trail, taken between its
    // neighbours, and to the line towards the eye. Where those two directions are parallel, or the
    // neighbours coincide, the width becomes zero instead of dividing by almost nothing.
    auto sideAt = [&](int i) {
        glm::vec3 along = pointAt(std::min(i + 1, count)) - pointAt(std::max(i - 1, 0));
        glm::vec3 side = glm::cross(along, out.eye - pointAt(i));
        float length = glm::length(side);
        return length > 1e-6f ? side * (halfWidth / length) : glm::vec3(0.0f);
    };
    for (int i = 0; i < count; ++i) {
        glm::vec3 a = pointAt(i), b = pointAt(i + 1);
        if (a == b) continue;
        glm::vec3 sa = sideAt(i), sb = sideAt(i + 1);
        glm::vec4 ca{color.r, color.g, color.b, alphaAt(i)}, cb{color.r, color.g, color.b, alphaAt(i + 1)};
        // Two triangles per segment. The next segment computes the same side vector at the shared
        // point, so the band has no gaps at bends.
        out.trailTriangles.insert(out.trailTriangles.end(),
                                  {{a - sa, ca}, {a + sa, ca}, {b + sb, cb}, {a - sa, ca}, {b + sb, cb}, {b - sb, cb}});
    }
}

void readLook(const Engine& engine, FrameLook& look) {
    static const RenderSettingsValues defaults;
    const RenderSettings* settings = engine.findService<RenderSettings>();
    const RenderSettingsValues& v = settings ? settings->values() : defaults;
    look.fog = v.fog;
    look.fogColor = toVec4(v.fogColor);
    look.fogStart = v.fogStartDistance;
    look.fogEnd = v.fogEndDistance;
    look.skyTop = toVec4(v.sky.top);
    look.skyHorizon = toVec4(v.sky.horizon);
    look.skyBottom = toVec4(v.sky.bottom);
    look.ambient = glm::vec3(toVec4(v.ambientColor));
    look.textureMipmapLimit = v.textureMipmapLimit;
    look.shadowDistance = v.shadowDistance;
}

bool samePoints(const std::vector<SplinePoint>& a, const std::vector<SplinePoint>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const SplinePoint& p, const SplinePoint& q) {
        return p.position == q.position && p.normal == q.normal && p.size == q.size;
    });
}

// Index in the high 32 bits, generation in the low ones: index 3, generation 2 gives 0x300000002.
// Ids that share an index but differ in generation therefore never share a cached ribbon.
std::uint64_t keyOf(HandleId id) { return (static_cast<std::uint64_t>(id.index) << 32) | id.generation; }

// Screen radii, in pixels, below which a shape is not drawn or drawn coarse.
constexpr float smallestPixelRadius = 0.5f;
constexpr float coarsePixelRadius = 16.0f;
constexpr float largestPixelRadius = 1e9f; // for shapes around the eye

// Samples along a band are spaced this far apart at least, however small the spacing asked.
constexpr int mostRibbonSamples = 4096;

} // namespace

void FrameBuilder::build(Engine& engine, glm::ivec2 viewport, RenderFrame& out) {
    // Letters handed out before the glyph atlas had to start again are gone: build once more.
    GlyphSource* glyphs = interface_.glyphSource();
    // Read before the pass, so that a change made while letters are being added shows up in the
    // comparison afterwards.
    const std::uint64_t generation = glyphs ? glyphs->generation() : 0;
    buildOnce(engine, viewport, out);
    if (glyphs && glyphs->generation() != generation) buildOnce(engine, viewport, out);
}

void FrameBuilder::buildOnce(Engine& engine, glm::ivec2 viewport, RenderFrame& out) {
    out.clear();
    if (recorded_) recorded_->clear();
    out.viewport = viewport;
    readLook(engine, out.look);
    // Done before the camera is looked up, so the interface appears even without one. It also
    // decides whether the world's labels are hidden, which visitObject asks later.
    if (UiSystem* ui = engine.findService<UiSystem>()) interface_.addScreen(*ui, out);
    float aspect = static_cast<float>(viewport.x) / static_cast<float>(viewport.y > 0 ? viewport.y : 1);
    const Camera* camera = Camera::main();
    if (!camera) {
        out.clearColor = {0.0f, 0.0f, 0.0f, 1.0f};
        return;
    }
    out.hasCamera = true;
    out.view = camera->viewMatrix();
    out.projection = camera->projectionMatrix(aspect);
    out.eye = camera->transform().position();
    out.clearColor = toVec4(camera->backgroundColor);
    frustum_ = Frustum(out.projection * out.view);
    // The third row of the view matrix, negated because the camera looks down its -Z axis. Its dot
    // product with a point gives the distance ahead of the eye: a view-space z of -5 gives 5, and
    // points behind come out negative.
    depthRow_ = -glm::vec4(out.view[0][2], out.view[1][2], out.view[2][2], out.view[3][2]);
    // For a perspective projection with [1][1] equal to 1 and a viewport 1080 high, this is 540
    // pixels per unit at depth 1. Dividing by depth gives 54 at depth 10.
    pixelsPerUnitAtOne_ = out.projection[1][1] * static_cast<float>(viewport.y) * 0.5f;

    interface_.beginWorld();
    stack_.clear();
    for (Scene* scene : {&engine.activeScene(), &engine.persistentScene()})
        for (const GameObject* root : scene->rootObjects()) stack_.push_back({root, glm::mat4(1.0f)});
    while (!stack_.empty()) {
        // Copied out, because popping destroys the entry and pushing the children may move the
        // stack's storage.
        Visit visit = stack_.back();
        stack_.pop_back();
        // Children are pushed only further down, so skipping an object here skips its whole
        // subtree.
        if (!visit.object->activeInHierarchy() || visit.object->isDestroying()) continue;
        glm::mat4 world = visit.parentWorld * visit.object->transform().localMatrix();
        visitObject(*visit.object, world, out);
        for (const Transform* child : visit.object->transform().children())
            stack_.push_back({&child->gameObject(), world});
    }
    interface_.finishWorld(out);
    // Drops ribbons not reached in this walk and resets the mark on the rest for the next one.
    // Erasing already yields the next iterator, so only the kept branch advances.
    for (auto it = ribbons_.begin(); it != ribbons_.end();) {
        if (it->second.seen) {
            it->second.seen = false;
            ++it;
        } else {
            it = ribbons_.erase(it);
        }
    }
}

// Rebuilds the ribbon's mesh only when the spline's points, its closed flag or the ribbon's
// dimensions differ from those of the last build. Colour and world matrix travel with the
// instance, so changing them costs no rebuild.
void FrameBuilder::addRibbon(const GameObject& object, const TrackRibbon& ribbon, const glm::mat4& world,
                             RenderFrame& out) {
    const SplineComputer* spline = object.getComponent<SplineComputer>();
    if (!spline || !spline->isActiveAndEnabled() || spline->sampleCount() == 0) return;
    if (std::abs(glm::determinant(glm::mat3(world))) < 1e-12f) return; // squashed flat: nothing to see
    Ribbon& built = ribbons_[keyOf(ribbon.id())];
    built.seen = true;
    if (built.version == 0 || !samePoints(built.points, spline->points) || built.closed != spline->closed ||
        built.width != ribbon.width || built.thickness != ribbon.thickness || built.spacing != ribbon.spacing) {
        built.points = spline->points;
        built.closed = spline->closed;
        built.width = ribbon.width;
        built.thickness = ribbon.thickness;
        built.spacing = ribbon.spacing;
        // A length of 10 at spacing 0.3 gives 34 steps and so 35 samples. The clamp runs on
        // doubles before the cast, so a tiny spacing cannot overflow the int, and the minimum of 2
        // keeps count - 1 from being zero below.
        double steps = ribbon.spacing > 0.0f ? std::ceil(spline->length() / ribbon.spacing) : mostRibbonSamples;
        int count = static_cast<int>(std::clamp(steps + 1.0, 2.0, static_cast<double>(mostRibbonSamples)));
        // Samples are brought into the object's own space because the mesh is drawn with the world
        // matrix, which would otherwise be applied twice.
        glm::mat4 toLocal = glm::inverse(world);
        glm::mat3 directionToLocal(toLocal);
        samples_.clear();
        for (int i = 0; i < count; ++i) {
            SplineSample s = spline->evaluate(static_cast<double>(i) / (count - 1));
            // Normalising removes the stretch of the inverse matrix; the sample's size is then put
            // back into the right vector alone, so it affects width and not thickness.
            samples_.push_back({glm::vec3(toLocal * glm::vec4(s.position, 1.0f)),
                                glm::normalize(directionToLocal * s.right) * s.size,
                                glm::normalize(directionToLocal * s.up)});
        }
        built.mesh = buildRibbon(samples_, ribbon.width, ribbon.thickness);
        built.version = nextVersion_++;
    }
    out.sceneMeshes.push_back({keyOf(ribbon.id()), built.version, &built.mesh, {world, toVec4(ribbon.color)}});
}

// The first two rows of the view matrix are the camera's right and up in world space. The frustum
// is passed by pointer to this builder's member, so the result must not outlive it.
WorldView FrameBuilder::worldView(const RenderFrame& out) const {
    const glm::mat4& v = out.view;
    return {&frustum_,
            depthRow_,
            pixelsPerUnitAtOne_,
            out.eye,
            {v[0][0], v[1][0], v[2][0]},
            {v[0][1], v[1][1], v[2][1]},
            out.projection * out.view,
            glm::vec2(out.viewport)};
}

void FrameBuilder::visitObject(const GameObject& object, const glm::mat4& world, RenderFrame& out) {
    for (const auto& component : object.components()) {
        if (!component->isActiveAndEnabled()) continue;
        if (const auto* mesh = dynamic_cast<const MeshRenderer*>(component.get())) {
            if (!mesh->drawn()) continue;
            // The mesh's own scale is applied before the world matrix, along the object's local
            // axes, and is not passed on to children.
            glm::mat4 model = glm::scale(world, mesh->scale);
            auto shape = static_cast<PrimitiveMesh>(mesh->primitive);
            glm::vec3 centre(model[3]);
            float radius = primitiveBoundingRadius(shape) * largestScale(model);
            if (!frustum_.intersectsSphere(centre, radius)) continue;
            float depth = glm::dot(depthRow_, glm::vec4(centre, 1.0f));
            // With radius 0.5 and 540 pixels per unit, depth 10 gives 27 pixels and full detail,
            // depth 20 gives 13.5 and coarse, depth 600 gives 0.45 and is skipped. When the sphere
            // reaches the eye's plane the division means nothing, so the largest radius forces
            // full detail.
            float pixels = depth > radius ? radius * pixelsPerUnitAtOne_ / depth : largestPixelRadius;
            if (pixels < smallestPixelRadius) continue;
            MeshDetail detail = pixels < coarsePixelRadius ? MeshDetail::Coarse : MeshDetail::Full;
            out.primitives[RenderFrame::shapeSlot(shape, detail)].push_back({model, toVec4(mesh->color)});
        } else if (const auto* particles = dynamic_cast<const ParticleSystem*>(component.get())) {
            addParticles(*particles, world, frustum_, out);
        } else if (const auto* trail = dynamic_cast<const TrailRenderer*>(component.get())) {
            addTrail(*trail, glm::vec3(world[3]), out);
        } else if (const auto* ribbon = dynamic_cast<const TrackRibbon*>(component.get())) {
            addRibbon(object, *ribbon, world, out);
        } else if (interface_.worldHidden()) {
            continue; // a full panel's backdrop covers the world's labels
        } else if (const auto* canvas = dynamic_cast<const Canvas*>(component.get());
                   canvas && canvas->renderMode() == CanvasRenderMode::WorldSpace) {
            // A canvas whose parent has a rectangle belongs to an enclosing interface tree, which
            // addWorldTree walks itself; starting another face here could draw it twice.
            const Transform* parent = object.transform().parent();
            if (!parent || !rectOf(parent->gameObject())) interface_.addWorldCanvas(*canvas, world, worldView(out));
        } else if (const auto* label = dynamic_cast<const WorldLabel*>(component.get())) {
            const Transform* parent = object.transform().parent();
            if (!parent || !rectOf(parent->gameObject())) interface_.addWorldLabel(*label, world, worldView(out));
        }
    }
}

} // namespace engine
