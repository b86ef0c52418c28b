/*
 * Moves an object and runs single frames, then checks which points the TrailRenderer's history
 * holds. A frame can add a point at the object's new place, and it drops points that are too old
 * or over the limit. Index 0 is the oldest point.
 */
#include "platform/effects.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {

// An eighth of a second is exact in binary, so four frames add up to precisely 0.5 s.
constexpr float kStep = 0.125f;

class TrailRendererTest : public EngineTest {
protected:
    TrailRenderer* makeTrail(int maxPoints, float seconds) {
        GameObject* o = engine().createObject("Comet");
        // Kept inactive during setup, so the trail first becomes active with its limits already in
        // place.
        o->setActive(false);
        auto* trail = o->addComponent<TrailRenderer>();
        trail->maxPoints = maxPoints;
        trail->time = seconds;
        o->setActive(true);
        return trail;
    }
    void moveAndStep(TrailRenderer* trail, glm::vec3 to) {
        trail->transform().setPosition(to);
        frames(1, kStep);
    }
};

TEST_F(TrailRendererTest, TheHistoryIsBoundedAndKeepsTheNewestPoints) {
    TrailRenderer* trail = makeTrail(4, 100.0f);
    for (int i = 0; i < 10; ++i) moveAndStep(trail, {float(i), 0, 0});
    ASSERT_EQ(trail->pointCount(), 4);
    // With x running from 0 to 9 and room for four points, those at 6, 7, 8 and 9 remain.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(trail->point(i).position, glm::vec3(6 + i, 0, 0));
    EXPECT_FLOAT_EQ(trail->pointAge(0), 3 * kStep);
    EXPECT_FLOAT_EQ(trail->pointAge(3), 0.0f);
}

TEST_F(TrailRendererTest, PointsNeedMovementAndFadeAfterTheirTime) {
    TrailRenderer* trail = makeTrail(64, 0.5f);
    trail->minVertexDistance = 0.5f;
    moveAndStep(trail, {0, 0, 0});
    moveAndStep(trail, {0.2f, 0, 0});
    EXPECT_EQ(trail->pointCount(), 1) << "moved less than minVertexDistance";
    moveAndStep(trail, {1, 0, 0});
    EXPECT_EQ(trail->pointCount(), 2);
    frames(1, kStep);
    EXPECT_EQ(trail->pointCount(), 2) << "standing still adds nothing";
    // The first point was laid four frames ago: 4 * 0.125 = 0.5 s, and reaching the limit is
    // enough to expire.
    frames(1, kStep);
    EXPECT_EQ(trail->pointCount(), 1) << "the first point is 0.5 s old";
    EXPECT_EQ(trail->point(0).position, glm::vec3(1, 0, 0));
    // With emission off the jump adds nothing, while the point at x = 1 keeps ageing and expires
    // in the second frame.
    trail->emitting = false;
    moveAndStep(trail, {5, 0, 0});
    frames(1, kStep);
    EXPECT_EQ(trail->pointCount(), 0);
}

TEST_F(TrailRendererTest, ReactivationStartsAFreshTrail) {
    TrailRenderer* trail = makeTrail(8, 10.0f);
    moveAndStep(trail, {0, 0, 0});
    moveAndStep(trail, {3, 0, 0});
    trail->gameObject().setActive(false);
    trail->gameObject().setActive(true);
    EXPECT_EQ(trail->pointCount(), 0);
    moveAndStep(trail, {9, 0, 0});
    ASSERT_EQ(trail->pointCount(), 1);
    EXPECT_EQ(trail->point(0).position, glm::vec3(9, 0, 0));
    EXPECT_THROW(trail->point(1), std::out_of_range);
}

} // namespace
