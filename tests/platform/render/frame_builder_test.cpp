/*
 * Checks what the frame builder gathers from a scene: shapes sorted into slots by kind and detail,
 * the camera's view, render settings, particles, trails and track ribbons. A test sets up objects
 * through the engine fixture, calls build(), and inspects the resulting RenderFrame without
 * drawing anything. Builder and frame are members that live through a whole test, so a second
 * build() also shows what is carried over and what is cleared. Objects stay in the scene until
 * switched off, which is why the table-driven tests deactivate theirs after each case.
 */
#include "platform/camera.h"
#include "platform/effects.h"
#include "platform/render/frame_builder.h"
#include "platform/render/track_ribbon.h"
#include "platform/render_settings.h"
#include "platform/spline.h"
#include "tests/support/engine_fixture.h"

#include <glm/gtc/matrix_transform.hpp>

using namespace engine;

namespace {

class FrameBuilderTest : public EngineTest {
protected:
    MeshRenderer* shape(const char* name, Primitive primitive, Transform* parent = nullptr) {
        GameObject* o = engine().createObject(name, parent);
        auto* mesh = o->addComponent<MeshRenderer>();
        mesh->primitive = primitive;
        return mesh;
    }
    // Shapes and tracks are drawn only with an active camera, so the tests call this first. It
    // stands at (0, 5, 10), and the distances in the tests are measured from there.
    Camera* camera() {
        GameObject* o = engine().createObject("Camera");
        o->transform().setPosition({0, 5, 10});
        return o->addComponent<Camera>();
    }
    // Returns the member frame, not a copy: the next build() changes what an earlier reference
    // shows. Copy a value first if it must be compared across builds.
    const RenderFrame& build() {
        builder.build(engine(), {1080, 1920}, frame);
        return frame;
    }
    static void expectMatrixNear(const glm::mat4& a, const glm::mat4& b) {
        // glm matrices are indexed by column first, then row.
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) EXPECT_NEAR(a[c][r], b[c][r], 1e-4f) << "column " << c << " row " << r;
    }
    FrameBuilder builder;
    RenderFrame frame;
};

TEST_F(FrameBuilderTest, ShapesAreGroupedByKindAndHiddenOnesLeftOut) {
    camera();
    for (int i = 0; i < 40; ++i) shape("Box", Primitive::Box)->color = {1, 0, 0, 1};
    for (int i = 0; i < 25; ++i) shape("Ball", Primitive::Sphere);
    shape("Pill", Primitive::Capsule);
    shape("Invisible", Primitive::Sphere)->visible = false;
    shape("Nothing", Primitive::None);
    // Differs from visible = false above: here the component is disabled, while the flag only
    // hides the shape. Both spheres must be missing from the count of 25.
    shape("Switched off", Primitive::Sphere)->setEnabled(false);
    GameObject* sleeping = engine().createObject("Sleeping");
    shape("Under a sleeping parent", Primitive::Cone, &sleeping->transform());
    // The cone itself stays active; it must vanish because its parent is not.
    sleeping->setActive(false);

    const RenderFrame& f = build();
    EXPECT_TRUE(f.hasCamera);
    EXPECT_EQ(f.shapeCount(PrimitiveMesh::Box), 40u);
    EXPECT_EQ(f.shapeCount(PrimitiveMesh::Sphere), 25u);
    EXPECT_EQ(f.shapeCount(PrimitiveMesh::Capsule), 1u);
    EXPECT_EQ(f.shapeCount(PrimitiveMesh::Cone), 0u);
    EXPECT_EQ(f.primitives[RenderFrame::shapeSlot(PrimitiveMesh::Box, MeshDetail::Full)][7].color,
              glm::vec4(1, 0, 0, 1));
    // Were the slots not cleared between builds, this would count 80.
    EXPECT_EQ(build().shapeCount(PrimitiveMesh::Box), 40u) << "a second frame starts empty";
}

TEST_F(FrameBuilderTest, InstancesCarryTheWorldMatrixOfNestedObjectsTimesTheShapeScale) {
    camera();
    GameObject* parent = engine().createObject("Parent");
    parent->transform().setPosition({0, 0, -10});
    parent->transform().setEulerAngles({0, 90, 0});
    parent->transform().setLocalScale({2, 2, 2});
    MeshRenderer* mesh = shape("Child", Primitive::Cylinder, &parent->transform());
    mesh->transform().setLocalPosition({0, 1, -2});
    mesh->transform().setLocalEulerAngles({30, 0, 10});
    // This scale belongs to the shape, not to its transform, so the instance matrix has to include
    // it on top of the parent chain. The parent's double size and quarter turn put the child 4
    // units to one side and 2 up at z -10, which is within the view and near enough for full
    // detail.
    mesh->scale = {1, 3, 0.5f};
    const RenderFrame& f = build();
    ASSERT_EQ(f.shapeCount(PrimitiveMesh::Cylinder), 1u);
    expectMatrixNear(f.primitives[RenderFrame::shapeSlot(PrimitiveMesh::Cylinder, MeshDetail::Full)][0].model,
                     mesh->worldMatrix());
}

TEST_F(FrameBuilderTest, OnlyWhatTheCameraCanSeeIsDrawn) {
    // Puts the far plane at z -90: the box at z -89 is just within it and the one at z -120 well
    // past it. At z -20, 30 units ahead, the portrait view reaches a little under 10 units to
    // either side, so a box of scale 1 at x 60 is out of sight.
    camera()->farClipPlane = 100.0f; // at (0, 5, 10) looking down -Z
    struct Case {
        const char* name;
        glm::vec3 position;
        float scale;
        bool seen;
    };
    const Case cases[] = {
        {"ahead", {0, 0, -20}, 1, true},
        {"behind", {0, 5, 14}, 1, false},
        {"far off to the side", {60, 0, -20}, 1, false},
        {"off to the side but wide enough to reach in", {60, 0, -20}, 90, true},
        {"beyond the far plane", {0, 0, -120}, 1, false},
        {"just inside the far plane", {0, 5, -89}, 1, true},
    };
    for (const Case& c : cases) {
        MeshRenderer* mesh = shape(c.name, Primitive::Box);
        mesh->transform().setPosition(c.position);
        mesh->scale = glm::vec3(c.scale);
        EXPECT_EQ(build().shapeCount(PrimitiveMesh::Box), c.seen ? 1u : 0u) << c.name;
        // Leaves the next case as the one active box, so its count can only be 0 or 1.
        mesh->gameObject().setActive(false);
    }
    engine().find("Camera")->setActive(false);
    // Active and visible, so it is the lack of a camera that keeps it out of the frame.
    shape("Unseen", Primitive::Box);
    EXPECT_FALSE(build().hasCamera);
    EXPECT_EQ(frame.shapeCount(PrimitiveMesh::Box), 0u) << "no camera, no world";
}

TEST_F(FrameBuilderTest, DistantShapesGoCoarseAndSpecksAreLeftOut) {
    // The far plane lies well beyond the farthest case, so a missing ball was dropped for its size
    // and not its distance.
    camera()->farClipPlane = 2000.0f; // 60 degrees high over 1920 pixels: 1663 pixels a unit at 1 unit
    struct Case {
        float distance, diameter;
        int detail; // -1: not drawn
    };
    // Size on screen is 1663 * diameter / distance: about 166, 42, 17, 1.7 and 0.8 pixels. The
    // change to coarse therefore has to fall between 42 and 17 pixels, and the cut-off between 1.7
    // and 0.8.
    const Case cases[] = {{10, 1, 0}, {40, 1, 0}, {100, 1, 1}, {1000, 1, 1}, {1000, 0.5f, -1}};
    for (const Case& c : cases) {
        MeshRenderer* ball = shape("Ball", Primitive::Sphere);
        // Level with the camera and straight ahead, so the distance is also the depth.
        ball->transform().setPosition({0, 5, 10 - c.distance});
        ball->scale = glm::vec3(c.diameter);
        build();
        EXPECT_EQ(frame.primitives[RenderFrame::shapeSlot(PrimitiveMesh::Sphere, MeshDetail::Full)].size(),
                  c.detail == 0 ? 1u : 0u)
            << c.distance << " " << c.diameter;
        EXPECT_EQ(frame.primitives[RenderFrame::shapeSlot(PrimitiveMesh::Sphere, MeshDetail::Coarse)].size(),
                  c.detail == 1 ? 1u : 0u)
            << c.distance << " " << c.diameter;
        ball->gameObject().setActive(false);
    }
}

TEST_F(FrameBuilderTest, TheViewComesFromTheMainCamera) {
    Camera* eye = camera();
    eye->fieldOfView = 40.0f;
    eye->backgroundColor = {0.1f, 0.2f, 0.3f, 1.0f};
    const RenderFrame& f = build();
    expectMatrixNear(f.view, eye->viewMatrix());
    // Width over height of the size that build() passes in; swapping them would stretch the
    // picture.
    expectMatrixNear(f.projection, eye->projectionMatrix(1080.0f / 1920.0f));
    EXPECT_EQ(f.eye, glm::vec3(0, 5, 10));
    EXPECT_EQ(f.clearColor, glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
}

// The quality settings reach the renderer with the frame (a small phone's lower texture detail
// and whatever shadow reach its scene sets).
TEST_F(FrameBuilderTest, TheFrameCarriesTheTextureDetailAndShadowReachOfTheSettings) {
    camera();
    EXPECT_EQ(build().look.textureMipmapLimit, 0);
    // Compared with a default-built settings value, so changing the default does not break the
    // test.
    EXPECT_FLOAT_EQ(frame.look.shadowDistance, RenderSettingsValues{}.shadowDistance);
    renderSettings().setTextureMipmapLimit(4);
    renderSettings().setShadowDistance(15.0f);
    EXPECT_EQ(build().look.textureMipmapLimit, 4);
    EXPECT_FLOAT_EQ(frame.look.shadowDistance, 15.0f);
}

TEST_F(FrameBuilderTest, LocalParticlesMoveWithTheirObjectAndWorldOnesStay) {
    camera();
    GameObject* o = engine().createObject("Sparks");
    // Kept inactive until both systems are set up, because their bursts are due at time 0 and the
    // settings must be in place by then.
    o->setActive(false);
    auto* local = o->addComponent<ParticleSystem>();
    // No steady emission, so the bursts alone give the count: 10 + 5 = 15.
    local->emissionRate = 0.0f;
    local->bursts = {{0.0f, 10}};
    local->startColor = {0, 1, 0, 1};
    auto* world = o->addComponent<ParticleSystem>();
    world->emissionRate = 0.0f;
    world->bursts = {{0.0f, 5}};
    world->simulationSpace = SimulationSpace::World;
    o->setActive(true);
    frames(1);
    ASSERT_EQ(build().particles.size(), 15u);
    // Particles follow the order of the components: 0 to 9 are local, 10 to 14 are world ones. The
    // positions are copied because the next build() refills the frame.
    glm::vec3 localBefore = frame.particles[0].position, worldBefore = frame.particles[10].position;
    EXPECT_EQ(frame.particles[0].color, glm::vec4(0, 1, 0, 1));
    // No frame runs between the two builds, so a change in position comes from this move and not
    // from the simulation.
    o->transform().translate({0, 0, -30});
    ASSERT_EQ(build().particles.size(), 15u);
    EXPECT_NEAR(frame.particles[0].position.z - localBefore.z, -30.0f, 1e-3f);
    EXPECT_NEAR(frame.particles[10].position.z - worldBefore.z, 0.0f, 1e-3f);
    // The object is now at z 30, 20 units behind the camera, while the world particles remain near
    // the origin.
    o->transform().translate({0, 0, 60});
    EXPECT_EQ(build().particles.size(), 5u) << "the local ones went behind the camera";
}

TEST_F(FrameBuilderTest, ATrailIsABandOfItsWidthThatFadesWithAge) {
    camera();
    GameObject* o = engine().createObject("Streak");
    o->setActive(false);
    auto* trail = o->addComponent<TrailRenderer>();
    trail->width = 0.5f;
    trail->time = 1.0f;
    // Far below the one-unit steps taken below, so it does not hold back new points.
    trail->minVertexDistance = 0.01f;
    trail->color = {1, 1, 1, 1};
    o->setActive(true);
    // Six steps of 0.1 add up to 0.6, less than the trail's time of 1, so the first points have
    // not yet expired.
    for (int i = 0; i < 6; ++i) {
        o->transform().setPosition({static_cast<float>(i), 0, 0});
        frames(1, 0.1f);
    }
    ASSERT_GE(trail->pointCount(), 5);
    const RenderFrame& f = build();
    ASSERT_FALSE(f.trailTriangles.empty());
    // A piece of the band between two points is two triangles, six vertices.
    ASSERT_EQ(f.trailTriangles.size() % 6, 0u);
    for (const ColorVertex& v : f.trailTriangles) {
        // The object moves along the x axis, so y and z alone give a vertex's distance from the
        // path.
        EXPECT_NEAR(glm::length(glm::vec2(v.position.y, v.position.z)), 0.25f, 1e-4f) << "half the width off the line";
    }
    // The triangles run from the oldest point to the newest.
    EXPECT_LT(f.trailTriangles.front().color.a, f.trailTriangles.back().color.a) << "older points fade";
}

} // namespace

namespace {

class TrackRibbonTest : public FrameBuilderTest {
protected:
    // Also creates the camera, so tests using it need not. The points are relative to the track
    // object, which is moved off the origin so that mixing up local and world space shows.
    SplineComputer* track() {
        camera();
        GameObject* o = engine().createObject("Track");
        o->transform().setPosition({3, 1, 0});
        auto* spline = o->addComponent<SplineComputer>();
        spline->setPoints({{{0, 0, 0}}, {{0, 0, -10}}, {{5, 0, -20}}});
        auto* ribbon = o->addComponent<TrackRibbon>();
        ribbon->width = 2.0f;
        ribbon->spacing = 1.0f;
        return spline;
    }
};

TEST_F(TrackRibbonTest, TheBandIsBuiltInTheCurvesSpaceAndKeptUntilItsPointsChange) {
    SplineComputer* spline = track();
    ASSERT_EQ(build().sceneMeshes.size(), 1u);
    // A copy, since later builds refill frame.sceneMeshes and the version is compared with theirs.
    SceneMeshDraw first = frame.sceneMeshes[0];
    expectMatrixNear(first.instance.model, spline->transform().localToWorld());
    // Every top vertex sits half the width off the curve, in the curve's own space.
    for (std::size_t i = 0; i < first.mesh->positions.size() && i < 80; i += 4) {
        // A sample along the curve has four vertices, of which the first two are the top left and
        // top right edges. The limit of 80 checks the first 20 samples.
        glm::vec3 left = first.mesh->positions[i], right = first.mesh->positions[i + 1];
        // The middle is taken to world space because the spline is queried there.
        glm::vec3 worldMiddle = glm::vec3(first.instance.model * glm::vec4((left + right) * 0.5f, 1.0f));
        EXPECT_NEAR(glm::distance(left, right), 2.0f, 1e-3f);
        EXPECT_LT(glm::distance(worldMiddle, spline->evaluate(spline->project(worldMiddle)).position), 1e-2f);
    }
    // The straight stretches are 10 and about 11.2 long, together 21.2; at a spacing of 1 that
    // takes 22 steps, hence 23 samples.
    EXPECT_GE(first.mesh->positions.size(), 4u * 23) << "a sample every unit of a curve over 21 units long";

    EXPECT_EQ(build().sceneMeshes[0].version, first.version) << "unchanged points keep the band";
    spline->transform().translate({0, 0, -50});
    EXPECT_EQ(build().sceneMeshes[0].version, first.version) << "moving the track moves the band, no rebuild";
    expectMatrixNear(frame.sceneMeshes[0].instance.model, spline->transform().localToWorld());
    // The last point is mirrored, with the number of points and their spacing unchanged, so the
    // rebuild has to react to the positions themselves.
    spline->setPoints({{{0, 0, 0}}, {{0, 0, -10}}, {{-5, 0, -20}}});
    EXPECT_NE(build().sceneMeshes[0].version, first.version) << "new points, new band";
}

TEST_F(TrackRibbonTest, NoCurveOrAnInactiveTrackDrawsNothing) {
    SplineComputer* spline = track();
    spline->setPoints({{{0, 0, 0}}});
    EXPECT_TRUE(build().sceneMeshes.empty()) << "one point is no curve";
    spline->gameObject().setActive(false);
    EXPECT_TRUE(build().sceneMeshes.empty());
    GameObject* bare = engine().createObject("Bare");
    bare->addComponent<TrackRibbon>();
    EXPECT_TRUE(build().sceneMeshes.empty()) << "a ribbon without a curve";
}

} // namespace
