/*
 * Checks a curve through control points that is addressed by percent of its length, from 0 at the
 * start to 1 at the end. Tests build a curve on a fresh object, then ask it for a sample at a
 * percent, for the percent nearest to a position, or for the percent reached after a distance.
 * Many checks feed one answer into another query, or compare with a brute-force sum or search, so
 * few expected numbers are written by hand. Others compare a curve that has already answered
 * questions with a new one, since remembered search positions and placements must not show in the
 * results.
 */
#include "platform/spline.h"
#include "tests/support/engine_fixture.h"

#include <glm/gtc/epsilon.hpp>

using namespace engine;

namespace {

// Compares each component by itself, not the distance between the points. A NaN component makes
// the result false, so a broken sample fails the check.
bool near(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) { return glm::all(glm::epsilonEqual(a, b, eps)); }

// Sets positions alone; normal and size keep the defaults of SplinePoint, which tests override
// afterwards where they matter.
std::vector<SplinePoint> pointsAt(std::initializer_list<glm::vec3> positions) {
    std::vector<SplinePoint> out;
    for (glm::vec3 p : positions) out.push_back({p});
    return out;
}

// Hairpins between points spaced 1 to 40 units apart: sampling by curve parameter would put
// equal percents many times farther apart on the long spans than on the short ones.
std::vector<SplinePoint> hairpinTrack() {
    return pointsAt({{0, 0, 0},
                     {0, 0, -40},
                     {4, 0, -44},
                     {8, 0, -40},
                     {8, 0, -10},
                     {9, 0, -9},
                     {10, 0, -10},
                     {10, 2, -45},
                     {30, 3, -45},
                     {30, 0, -30}});
}

// Distance along the curve between two percents, summed over fine chords.
double arcBetween(const SplineComputer& s, double from, double to, int steps = 40) {
    // Straight chords cut corners, so the sum falls slightly short of the true arc. Callers allow
    // for that in their tolerances, and a longer range needs more steps for the same accuracy.
    double sum = 0;
    glm::vec3 last = s.evaluate(from).position;
    for (int i = 1; i <= steps; ++i) {
        glm::vec3 p = s.evaluate(from + (to - from) * i / steps).position;
        sum += glm::length(p - last);
        last = p;
    }
    return sum;
}

class SplineComputerTest : public EngineTest {
protected:
    SplineComputer* makeSpline(std::vector<SplinePoint> points, bool closed = false, const char* name = "Track") {
        auto* s = engine().createObject(name)->addComponent<SplineComputer>();
        // The closed flag is in place before the points are handed over, so the curve is measured
        // with its closing span when there is one.
        s->closed = closed;
        s->setPoints(std::move(points));
        return s;
    }
};

TEST_F(SplineComputerTest, EqualPercentsAreEqualDistancesOnAStronglyCurvedTrack) {
    for (bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "closed" : "open");
        SplineComputer* s = makeSpline(hairpinTrack(), closed);
        const int parts = 200;
        // Each of the 200 parts should cover the same share of the length. The half percent of
        // slack is for the chord sums and the curve's own distance table, far less than the error
        // that stepping by curve parameter would give here.
        const double step = s->length() / parts;
        double total = 0;
        for (int i = 0; i < parts; ++i) {
            double arc = arcBetween(*s, double(i) / parts, double(i + 1) / parts);
            total += arc;
            ASSERT_NEAR(arc, step, step * 0.005) << "between " << i << " and " << i + 1 << " of " << parts;
        }
        EXPECT_NEAR(total, s->length(), s->length() * 1e-4) << "length() is the length of the curve";
        EXPECT_TRUE(near(s->evaluate(0).position, {0, 0, 0}));
        // A closed curve is back at its start at percent 1, so the last point is the end of the
        // open curve alone.
        if (!closed) {
            EXPECT_TRUE(near(s->evaluate(1).position, {30, 0, -30}));
        }
    }
}

// The search starts where the last one ended: walked forward, backward, by leaps and back to
// the ends, every answer is the one a lone question would get.
TEST_F(SplineComputerTest, AnswersDoNotDependOnWhatWasAskedBefore) {
    SplineComputer* walked = makeSpline(hairpinTrack(), false, "Walked");
    SplineComputer* fresh = makeSpline(hairpinTrack(), false, "Fresh");
    std::vector<double> asked;
    // Three walks: forward in steps of 1/400, backward in steps of 3/400, which visits other
    // neighbours, and then leaps that include both ends more than once.
    for (int i = 0; i <= 400; ++i) asked.push_back(i / 400.0);
    for (int i = 400; i >= 0; i -= 3) asked.push_back(i / 400.0);
    for (double p : {0.5, 0.0, 1.0, 0.999, 0.001, 0.73, 0.25, 1.0, 0.0}) asked.push_back(p);
    for (double p : asked) {
        fresh->rebuild(); // forgets where it was
        const SplineSample a = walked->evaluate(p), b = fresh->evaluate(p);
        // Exact equality on purpose: the place where the search starts may change how long it
        // takes, but not a single bit of the answer.
        ASSERT_EQ(a.position, b.position) << "at " << p;
        ASSERT_EQ(a.up, b.up) << "at " << p;
    }
}

TEST_F(SplineComputerTest, TheCurvePassesThroughEveryPointInOrder) {
    std::vector<SplinePoint> points = hairpinTrack();
    SplineComputer* s = makeSpline(points);
    // Starts below 0 so that the first point, at percent 0, passes the strict comparison.
    double last = -1;
    for (const SplinePoint& p : points) {
        // Going from point to percent and back has to land on the point again. Strictly rising
        // percents then show that no point was matched to another pass of the track.
        double at = s->project(p.position);
        EXPECT_TRUE(near(s->evaluate(at).position, p.position, 1e-3f))
            << "point " << p.position.x << "," << p.position.z;
        EXPECT_GT(at, last);
        last = at;
    }
}

TEST_F(SplineComputerTest, ProjectionFindsThePercentBackInWorldSpace) {
    SplineComputer* s = makeSpline(hairpinTrack());
    // Placed, turned and scaled: queries answer in world space and world units.
    const double localLength = s->length();
    s->transform().setPosition({100, 5, -20});
    s->transform().setLocalEulerAngles({0, 35, 10});
    s->transform().setLocalScale(glm::vec3(2));
    // The scale is the same on each axis, so the world length is exactly twice the local one,
    // whatever the position and rotation.
    EXPECT_NEAR(s->length(), 2 * localLength, localLength * 1e-4);
    for (double p : {0.0, 0.03, 0.2, 0.37, 0.5, 0.81, 0.999, 1.0}) {
        SplineSample at = s->evaluate(p);
        EXPECT_NEAR(s->project(at.position), p, 1e-4) << "on the curve at " << p;
        // The offset lies in the plane across the curve, so the nearest point stays the one it was
        // taken from. The tolerance is wider than for a point on the curve itself.
        EXPECT_NEAR(s->project(at.position + 0.5f * at.right + 0.3f * at.up), p, 1e-3) << "beside the curve at " << p;
    }
    SplineSample start = s->evaluate(0), end = s->evaluate(1);
    // Stepping 10 units back along the tangent leaves the curve, and the answer must be clamped to
    // exactly 0, not to a small or negative percent.
    EXPECT_EQ(s->project(start.position - 10.0f * start.forward), 0.0) << "behind the start";
    EXPECT_EQ(s->project(end.position + 10.0f * end.forward), 1.0) << "past the end";
}

// A serpentine of 40 arms 3 units apart: the arms' table runs lie side by side, so a projection
// that skipped the wrong run would answer with a point on a neighbouring arm, units farther.
TEST_F(SplineComputerTest, ProjectionOnALongFoldedTrackFindsTheNearestPoint) {
    std::vector<SplinePoint> points;
    for (int arm = 0; arm < 40; ++arm) {
        const float x = 3.0f * static_cast<float>(arm);
        const float from = arm % 2 == 0 ? 0.0f : -100.0f, to = arm % 2 == 0 ? -100.0f : 0.0f;
        // Five points per arm, 25 units apart, with odd arms running back. Arm 0 goes from z 0 to
        // -100 at x 0, and arm 1 starts at x 3, z -100, so a 3 unit step joins them.
        for (int k = 0; k <= 4; ++k) points.push_back({{x, 0.0f, from + (to - from) * static_cast<float>(k) / 4.0f}});
    }
    SplineComputer* s = makeSpline(points);
    std::vector<glm::vec3> dense;
    // The reference for a brute-force search. The track is roughly 4100 units long, so 200000
    // steps put neighbouring samples about 0.02 units apart.
    for (int i = 0; i <= 200000; ++i) dense.push_back(s->evaluate(i / 200000.0).position);
    for (int arm = 0; arm < 40; arm += 3)
        for (float z : {-20.0f, -50.0f, -80.0f})
            for (float aside : {-1.4f, 0.0f, 1.4f}) {
                // An aside of 1.4 is just under half the 3 unit gap: the query's own arm is 1.4
                // away sideways and the next one 1.6. Picking the wrong arm is therefore a small
                // but measurable error.
                const glm::vec3 query{3.0f * static_cast<float>(arm) + aside, 0.5f, z};
                float nearest = std::numeric_limits<float>::infinity();
                for (const glm::vec3& p : dense) nearest = std::min(nearest, glm::distance(p, query));
                const glm::vec3 found = s->evaluate(s->project(query)).position;
                // Distances are compared, not percents, because two places on the track may be
                // almost equally near. The slack of 0.02 covers the spacing of the dense samples.
                EXPECT_LE(glm::distance(found, query), nearest + 0.02f)
                    << "arm " << arm << " z " << z << " aside " << aside;
            }
}

TEST_F(SplineComputerTest, TheFrameIsSquareAndFollowsTheCurve) {
    SplineComputer* s = makeSpline(hairpinTrack());
    // The tilt keeps the test from passing on a frame that was left in local space.
    s->transform().setLocalEulerAngles({20, 40, 0});
    const double len = s->length();
    for (int i = 0; i <= 500; ++i) {
        const double p = i / 500.0;
        SplineSample a = s->evaluate(p);
        SCOPED_TRACE(p);
        ASSERT_NEAR(glm::length(a.forward), 1, 1e-5);
        ASSERT_NEAR(glm::length(a.up), 1, 1e-5);
        ASSERT_NEAR(glm::dot(a.forward, a.up), 0, 1e-5);
        // Fixes the handedness: right is forward cross up, and swapping the operands would mirror
        // the frame.
        ASSERT_TRUE(near(a.right, glm::cross(a.forward, a.up), 1e-5f));
        // The direction is where the curve goes next.
        glm::vec3 ahead =
            s->evaluate(std::min(p + 0.05 / len, 1.0)).position - s->evaluate(std::max(p - 0.05 / len, 0.0)).position;
        // The chord spans 0.05 units to either side of the sample, or one side at the ends where
        // the percent is clamped. A dot product above 0.999 allows about 2.5 degrees between chord
        // and tangent.
        ASSERT_GT(glm::dot(a.forward, glm::normalize(ahead)), 0.999f);
        // The rotation carries the object's axes onto the frame.
        glm::quat q = a.rotation();
        // Objects look along their local -Z and have +X on their right, so these two axes pin down
        // the whole rotation.
        ASSERT_TRUE(near(q * glm::vec3(0, 0, -1), a.forward, 1e-5f));
        ASSERT_TRUE(near(q * glm::vec3(1, 0, 0), a.right, 1e-5f));
    }
}

TEST_F(SplineComputerTest, UpFollowsTheDesignersNormals) {
    // The points share one height and keep the default upward normal, so the bends must not bring
    // in any roll.
    SplineComputer* flat = makeSpline(pointsAt({{0, 0, 0}, {20, 0, -20}, {0, 0, -40}, {-30, 0, -45}}), false, "Flat");
    for (double p = 0; p <= 1.0; p += 0.01) {
        SplineSample a = flat->evaluate(p);
        ASSERT_TRUE(near(a.up, {0, 1, 0}, 1e-5f)) << p;
        ASSERT_NEAR(a.right.y, 0, 1e-5) << p;
    }
    std::vector<SplinePoint> banked = pointsAt({{0, 0, 0}, {0, 0, -10}, {0, 0, -20}});
    // Deliberately not of unit length: the curve has to normalise it, as the expected value below
    // does.
    banked[0].normal = banked[1].normal = banked[2].normal = {1, 1, 0};
    banked[2].size = 3;
    SplineComputer* b = makeSpline(banked, false, "Banked");
    EXPECT_TRUE(near(b->evaluate(0.5).up, glm::normalize(glm::vec3(1, 1, 0)), 1e-5f));
    // The points sit at percents 0, 0.5 and 1 with sizes 1, 1 and 3. Percent 0.75 is halfway along
    // the second span, which gives 1 + (3 - 1) / 2 = 2.
    EXPECT_NEAR(b->evaluate(0.75).size, 2, 1e-4) << "size runs from point to point";

    // Normals that roll one way and back: up meets each at its point and turns evenly between.
    std::vector<SplinePoint> rolling = pointsAt({{0, 0, 0}, {0, 0, -10}, {0, 0, -20}});
    // Measured as roll around the track, the three normals stand at 0, 45 and -90 degrees.
    rolling[1].normal = {1, 1, 0};
    rolling[2].normal = {-1, 0, 0};
    SplineComputer* r = makeSpline(rolling, false, "Rolling");
    const float h = std::sqrt(0.5f);
    struct Case {
        double at;
        glm::vec3 up;
    };
    // Percent 0.25 is halfway from 0 to 45 degrees: 22.5 degrees, or 0.3927 radians, hence the
    // sine and cosine. At 0.5 the roll is the full 45 degrees, where both components are the
    // square root of one half.
    for (const Case& c : std::vector<Case>{
             {0, {0, 1, 0}}, {0.25, {std::sin(0.3927f), std::cos(0.3927f), 0}}, {0.5, {h, h, 0}}, {1, {-1, 0, 0}}})
        EXPECT_TRUE(near(r->evaluate(c.at).up, c.up, 1e-3f)) << "at " << c.at;
    // Halfway between 45 and -90 degrees is -22.5, whose cosine is about 0.92. Turning the long
    // way round would pass underneath and give a negative y.
    EXPECT_GT(r->evaluate(0.75).up.y, 0.9f) << "the short way round, over the top, from 45 to -90 degrees";
}

TEST_F(SplineComputerTest, UpStaysSteadyThroughAVerticalClimb) {
    // Straight up in the middle: the default up runs along the curve there.
    SplineComputer* s = makeSpline(pointsAt({{0, 0, 0}, {0, 0, -10}, {0, 10, -15}, {0, 30, -15}, {0, 40, -10}}));
    glm::vec3 lastUp = s->evaluate(0).up;
    for (int i = 1; i <= 1000; ++i) {
        SplineSample a = s->evaluate(i / 1000.0);
        // Where up and forward are parallel their cross product is zero, and normalising that
        // gives NaN, so this is checked before the comparisons that depend on it.
        ASSERT_FALSE(glm::any(glm::isnan(a.up)) || glm::any(glm::isnan(a.right))) << i;
        // Each step is a thousandth of the track and may turn up by about 8 degrees at most. A
        // frame that flips during the climb would give a dot product near 0 or -1.
        ASSERT_GT(glm::dot(a.up, lastUp), 0.99f) << "up jumps at " << i;
        ASSERT_NEAR(glm::dot(a.up, a.forward), 0, 1e-5);
        lastUp = a.up;
    }
}

TEST_F(SplineComputerTest, TravelMovesByWorldDistance) {
    SplineComputer* open = makeSpline(pointsAt({{0, 0, 0}, {0, 0, -50}, {50, 0, -50}}), false, "Open");
    SplineComputer* loop = makeSpline(pointsAt({{0, 0, 0}, {0, 0, -50}, {50, 0, -50}}), true, "Loop");
    struct Case {
        SplineComputer* s;
        double from, fraction, expected;
    };
    // An open curve stops at its ends: 0.95 + 0.1 gives 1 and 0.05 - 0.1 gives 0. A closed one
    // wraps in both directions and over several laps: 0.5 + 2.25 = 2.75 gives 0.75.
    for (const Case& c : std::vector<Case>{{open, 0.2, 0.1, 0.3},
                                           {open, 0.95, 0.1, 1.0},
                                           {open, 0.05, -0.1, 0.0},
                                           {loop, 0.95, 0.1, 0.05},
                                           {loop, 0.05, -0.1, 0.95},
                                           {loop, 0.5, 2.25, 0.75}}) {
        // travel() takes a distance in world units, so the fraction is turned into one by the
        // curve's length.
        const double to = c.s->travel(c.from, c.fraction * c.s->length());
        EXPECT_NEAR(to, c.expected, 1e-9) << c.s->name() << " from " << c.from << " by " << c.fraction;
        // Moves cut short by an end cover less than the distance asked for, so the arc is measured
        // only where the result lies strictly between the ends.
        if (c.s == open && c.expected < 1 && c.expected > 0) {
            EXPECT_NEAR(arcBetween(*c.s, c.from, to), c.fraction * c.s->length(), 1e-2);
        }
    }
    // A distance that is not a number leaves the percent where it was; otherwise NaN would spread
    // into each later position.
    EXPECT_EQ(open->travel(0.4, std::nan("")), 0.4);
}

TEST_F(SplineComputerTest, AClosedCurveMeetsItselfSmoothly) {
    SplineComputer* s = makeSpline(pointsAt({{0, 0, 0}, {0, 0, -30}, {30, 0, -30}, {30, 0, 0}, {0, 0, 0}}), true);
    EXPECT_EQ(Log::count(LogLevel::Warning), 0) << "repeating the first point to close a loop is fine";
    // The sample just short of 1 is taken because 1 itself wraps to the start and would compare
    // the start with itself. Percent 1.25 is a quarter of the way into the second lap.
    SplineSample start = s->evaluate(0), end = s->evaluate(1 - 1e-7), wrapped = s->evaluate(1.25);
    EXPECT_TRUE(near(start.position, end.position, 1e-3f));
    // Meeting in position is not enough: the tangents must agree as well, or the seam would show
    // as a kink.
    EXPECT_GT(glm::dot(start.forward, end.forward), 0.9999f);
    EXPECT_TRUE(near(wrapped.position, s->evaluate(0.25).position));
}

TEST_F(SplineComputerTest, RebuildPicksUpEditedPoints) {
    SplineComputer* s = makeSpline(pointsAt({{0, 0, 0}, {0, 0, -10}}));
    EXPECT_NEAR(s->length(), 10, 1e-3);
    // The field is edited directly, past setPoints(), so rebuild() has to run before the curve is
    // measured again.
    s->points.push_back({{0, 0, -30}});
    s->rebuild();
    EXPECT_NEAR(s->length(), 30, 1e-3);
    EXPECT_TRUE(near(s->evaluate(1).position, {0, 0, -30}));

    // On an object that has never been active (no onCreate yet) the curve still answers.
    GameObject* off = engine().createObject("Off");
    off->setActive(false);
    auto* idle = off->addComponent<SplineComputer>();
    // Neither setPoints() nor rebuild() is called here, so the first question itself has to make
    // the curve ready.
    idle->points = pointsAt({{0, 0, 0}, {0, 0, -12}});
    EXPECT_NEAR(idle->length(), 12, 1e-3);
}

TEST_F(SplineComputerTest, FewOrRepeatedPointsGiveAStillCurveNotGarbage) {
    // With no points the curve shrinks to the object's own position, with length 0, and each
    // projection answers percent 0.
    SplineComputer* none = makeSpline({}, false, "None");
    none->transform().setPosition({3, 0, 0});
    EXPECT_EQ(none->length(), 0);
    EXPECT_TRUE(near(none->evaluate(0.5).position, {3, 0, 0}));
    EXPECT_EQ(none->project({9, 9, 9}), 0);

    SplineComputer* one = makeSpline(pointsAt({{1, 2, 3}}), false, "One");
    SplineSample a = one->evaluate(0.7);
    EXPECT_TRUE(near(a.position, {1, 2, 3}));
    // One point has no direction to offer, so the frame falls back to up +Y and forward -Z.
    EXPECT_TRUE(near(a.up, {0, 1, 0}) && near(a.forward, {0, 0, -1}));

    // The second and third points coincide. A span of zero length has no direction, so the repeat
    // is dropped and counted in a warning.
    SplineComputer* repeated = makeSpline(pointsAt({{0, 0, 0}, {0, 0, -10}, {0, 0, -10}, {10, 0, -10}}), false, "Rep");
    EXPECT_TRUE(
        logged(LogLevel::Warning, "SplineComputer on \"Rep\": 1 point(s) repeating the one before were skipped"));
    for (double p = 0; p <= 1; p += 0.01) {
        SplineSample r = repeated->evaluate(p);
        ASSERT_FALSE(glm::any(glm::isnan(r.position)) || glm::any(glm::isnan(r.forward))) << p;
    }
    EXPECT_TRUE(near(repeated->evaluate(1).position, {10, 0, -10}));
}

TEST_F(SplineComputerTest, AMovedTrackOrParentAnswersExactlyAsATrackMadeThereAfresh) {
    struct Case {
        const char* what;
        int depth; // holders above the track
        // Runs after the track has answered once, so whatever it remembers of its placement is
        // already out of date. Holder 0 is the top of the chain and the last holder is the track's
        // parent.
        void (*change)(std::vector<GameObject*>& holders, SplineComputer& track);
    };
    const Case cases[] = {
        {"the track moved", 1,
         [](auto&, SplineComputer& t) {
             t.transform().setLocalPosition({3, 1, -2});
         }},
        {"the track turned", 1,
         [](auto&, SplineComputer& t) {
             t.transform().setLocalEulerAngles({0, 25, 5});
         }},
        {"its parent turned", 2,
         [](auto& h, SplineComputer&) {
             h[1]->transform().setLocalEulerAngles({10, 0, 30});
         }},
        {"its grandparent scaled", 2,
         [](auto& h, SplineComputer&) {
             h[0]->transform().setLocalScale({2, 1, 3});
         }},
        {"moved and moved back", 1,
         [](auto&, SplineComputer& t) {
             t.transform().setLocalPosition({9, 9, 9});
             // The question in between makes the track take in the moved placement, so moving back
             // has to be noticed as a second change.
             t.evaluate(0.5);
             t.transform().setLocalPosition({0, 0, 0});
         }},
        {"given another parent with the same placement", 2,
         [](auto& h, SplineComputer& t) { t.transform().setParent(&h[0]->transform(), false); }},
        {"the top of a chain deeper than is kept moved", 6,
         [](auto& h, SplineComputer&) {
             h[0]->transform().setLocalPosition({-4, 2, 7});
         }},
    };
    for (const Case& c : cases) {
        std::vector<GameObject*> holders;
        Transform* parent = nullptr;
        // Each holder hangs under the one before with its own offset and turn (0, 15, 30 degrees
        // and so on), so a wrong or skipped link in the chain changes the result.
        for (int i = 0; i < c.depth; ++i) {
            holders.push_back(engine().createObject("Holder", parent));
            holders.back()->transform().setLocalPosition({1.0f * i, 0.5f, -2.0f});
            holders.back()->transform().setLocalEulerAngles({0, 15.0f * i, 0});
            parent = &holders.back()->transform();
        }
        auto* track = engine().createObject("Track", parent)->addComponent<SplineComputer>();
        track->setPoints(hairpinTrack());
        track->evaluate(0.2); // measured where it stood
        c.change(holders, *track);
        auto* fresh = engine().createObject("Fresh", track->transform().parent())->addComponent<SplineComputer>();
        // Local values are copied under the same parent, not world ones. Both tracks then go
        // through the same arithmetic, which is what makes the exact comparisons below fair, and a
        // stretched ancestor needs no conversion.
        fresh->transform().setLocalPosition(track->transform().localPosition());
        fresh->transform().setLocalRotation(track->transform().localRotation());
        fresh->transform().setLocalScale(track->transform().localScale());
        fresh->setPoints(hairpinTrack());
        for (double at : {0.0, 0.37, 0.81}) {
            const SplineSample a = track->evaluate(at), b = fresh->evaluate(at);
            EXPECT_EQ(a.position, b.position) << c.what << " at " << at;
            EXPECT_EQ(a.forward, b.forward) << c.what << " at " << at;
            EXPECT_EQ(a.up, b.up) << c.what << " at " << at;
        }
        EXPECT_EQ(track->length(), fresh->length()) << c.what;
        // Destruction waits for the end of a frame, so the track and its twin can still be used
        // after their holders are marked. The step then clears the scene before the next case.
        for (GameObject* h : holders) engine().destroy(h);
        engine().destroy(&fresh->gameObject());
        engine().destroy(&track->gameObject());
        engine().step(0.02f);
    }
}

} // namespace
