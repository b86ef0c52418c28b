/*
 * Checks curve evaluation against values worked out by hand, first on curves built in code and
 * then on one read from a scene file. A key is written as time, value, incoming slope and outgoing
 * slope, and each pair of neighbours forms a cubic Hermite segment. The small component below
 * exists to give the content reader a curve field to fill.
 */
#include "platform/animation.h"
#include "platform/content.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {

TEST(AnimationCurveTest, PassesThroughKeysWithHermiteSegmentsAndHoldsOutside) {
    // Rises from (0, 0) with slope 2, arrives flat at (1, 0), eases up to (3, 4).
    AnimationCurve curve({{3, 4, 0, 0}, {0, 0, 0, 2}, {1, 0, 0, 0}});
    // The keys were given with time 3 first, so these values also need the curve to sort them.
    EXPECT_FLOAT_EQ(curve.evaluate(0), 0);
    EXPECT_FLOAT_EQ(curve.evaluate(1), 0);
    EXPECT_FLOAT_EQ(curve.evaluate(3), 4);
    EXPECT_FLOAT_EQ(curve.evaluate(0.5f), 0.25f) << "h10(0.5) * span * slope = 0.125 * 1 * 2";
    EXPECT_FLOAT_EQ(curve.evaluate(2), 2) << "flat tangents: the midpoint of the segment";
    // 1.5 lies a quarter of the way from 1 to 3: 3 * 0.0625 - 2 * 0.015625 = 0.15625, times the
    // rise of 4.
    EXPECT_FLOAT_EQ(curve.evaluate(1.5f), 4 * 0.15625f) << "smoothstep(0.25)";
    EXPECT_FLOAT_EQ(curve.evaluate(-5), 0);
    EXPECT_FLOAT_EQ(curve.evaluate(50), 4);
    EXPECT_FLOAT_EQ(AnimationCurve().evaluate(1), 0);
    EXPECT_FLOAT_EQ(AnimationCurve({{2, 7, 0, 0}}).evaluate(0), 7);
}

TEST(AnimationCurveTest, LinearAndEaseInOutHelpers) {
    const AnimationCurve line = AnimationCurve::linear(0, 10, 2, 20);
    const AnimationCurve ease = AnimationCurve::easeInOut(0, 10, 2, 20);
    for (float t : {0.0f, 0.5f, 1.0f, 1.5f, 2.0f}) EXPECT_NEAR(line.evaluate(t), 10 + 5 * t, 1e-5f) << t;
    EXPECT_FLOAT_EQ(ease.evaluate(1), 15);
    // This is 11.5625 against 12.5 on the line; at 1.5 it is 18.4375 against 17.5.
    EXPECT_FLOAT_EQ(ease.evaluate(0.5f), 10 + 10 * 0.15625f) << "slower than the line at first";
    EXPECT_FLOAT_EQ(ease.evaluate(1.5f), 10 + 10 * 0.84375f) << "and at the end";
}

class CurveHolder : public Component {
public:
    AnimationCurve curve;
    void visitFields(Fields& f) override { f("curve", curve); }
};
// Makes the type known by name, so that the scene JSON can ask for it.
SPIDER_COMPONENT(CurveHolder);

class AnimationCurveFieldTest : public EngineTest {};

TEST_F(AnimationCurveFieldTest, IsReadFromContentInTimeOrder) {
    assets.write("build.json", R"({"scenes": [{"index": 0, "name": "Main", "file": "scenes/main"}]})");
    // The later key is listed first and leaves out its tangents, which then count as 0.
    assets.write("scenes/main.json", R"({"objects": [{"name": "A", "components": [{"type": "CurveHolder",
      "curve": {"keys": [{"time": 1, "value": 3}, {"time": 0, "value": 1, "outTangent": 2, "inTangent": 2}]}}]}]})");
    loadSceneFile("scenes/main", "Main", 0);
    const AnimationCurve& curve = engine().find("A")->getComponent<CurveHolder>()->curve;
    ASSERT_EQ(curve.keys().size(), 2u);
    EXPECT_EQ(curve.keys()[0], (Keyframe{0, 1, 2, 2}));
    // The sum is 0.5 + 0.25 + 1.5 = 2.25; the arriving slope of 0 adds nothing.
    EXPECT_FLOAT_EQ(curve.evaluate(0.5f), 0.5f * 1 + 0.125f * 2 + 0.5f * 3);
}

} // namespace
