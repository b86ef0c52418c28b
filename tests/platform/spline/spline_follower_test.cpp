/*
 * Checks a component that moves its object along a curve at a speed in world units per second, and
 * the loading of curves and followers from scene files. Each frame the follower advances its
 * percent by speed times scaled time, places its object at the curve's sample for that percent,
 * and raises an event on reaching an end. Tests let frames run, then compare the object with what
 * the curve itself answers at the follower's percent. The expected numbers rest on 60 frames
 * making one second.
 */
#include "platform/content.h"
#include "platform/spline.h"
#include "tests/support/engine_fixture.h"

#include <glm/gtc/epsilon.hpp>

using namespace engine;

namespace {

bool near(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) { return glm::all(glm::epsilonEqual(a, b, eps)); }

class SplineFollowerTest : public EngineTest {
protected:
    // A bending, flat track of two 30-unit straights joined by a curve.
    SplineComputer* track(const char* name = "Track", bool closed = false, glm::vec3 at = {0, 0, 0}) {
        auto* s = engine().createObject(name)->addComponent<SplineComputer>();
        // The object is placed before the points are given, and the points are local to it, so the
        // whole track shifts by this offset.
        s->transform().setPosition(at);
        s->closed = closed;
        s->setPoints({{{0, 0, 0}}, {{0, 0, -30}}, {{15, 0, -45}}, {{45, 0, -45}}});
        return s;
    }
    // Assigns the curve through the field, not through setSpline(), so the frames run by the test
    // are what put the follower on it.
    SplineFollower* follower(SplineComputer* s, float speed, Transform* parent = nullptr) {
        auto* f = engine().createObject("Runner", parent)->addComponent<SplineFollower>();
        f->spline = s;
        f->followSpeed = speed;
        return f;
    }
    // Returns an index for ends(). The listener holds its own share of the counter, so the number
    // stays valid however long the follower keeps the listener and however the vector grows.
    int countEnds(SplineFollower* f) {
        auto ends = std::make_shared<int>(0);
        f->onEndReached.add([ends] { ++*ends; });
        endCounts_.push_back(ends);
        return static_cast<int>(endCounts_.size()) - 1;
    }
    int ends(int counter) const { return *endCounts_[counter]; }
    std::vector<std::shared_ptr<int>> endCounts_;
};

TEST_F(SplineFollowerTest, StopsExactlyAtTheEndAndSaysSoOnce) {
    SplineComputer* s = track();
    SplineFollower* f = follower(s, 12);
    const int counter = countEnds(f);
    const double len = s->length();
    // At speed 12 a frame covers 0.2 units, so a track of 90 units would take 450 frames. The
    // first check stops two frames short, which leaves room for rounding.
    const int framesToEnd = static_cast<int>(std::ceil(len / 12 * 60));
    frames(framesToEnd - 2);
    EXPECT_EQ(ends(counter), 0);
    EXPECT_FALSE(f->atEnd());
    frames(200);
    EXPECT_EQ(ends(counter), 1) << "raised once, not on every frame at the end";
    // Exactly 1, not nearly: the last step is cut off at the end instead of overshooting it.
    EXPECT_EQ(f->percent(), 1.0);
    EXPECT_TRUE(f->atEnd());
    EXPECT_TRUE(near(f->transform().position(), {45, 0, -45}));

    // Sent back a little, it arrives again and says so again.
    f->setPercent(0.99);
    // A hundredth of this track is less than a unit, while 60 frames at speed 12 cover 12 units,
    // so it surely arrives again.
    frames(60);
    EXPECT_EQ(ends(counter), 2);
}

TEST_F(SplineFollowerTest, SpeedIsWorldUnitsPerScaledSecondAndCanChangeAnyTime) {
    struct Phase {
        float speed, timeScale;
        int frames;
        double expectedDistance; // from the start of the curve after this phase
    };
    struct Case {
        const char* what;
        std::vector<Phase> phases;
    };
    // Distances add up over the phases of a case. Speed 10 at half time scale gives 5 units in 60
    // frames, and time scale 0 then keeps it at 5. Running backwards goes 10, then 10 - 4 = 6,
    // then 0, because the start stops it before -14.
    const std::vector<Case> cases = {
        {"steady", {{6, 1, 120, 12}}},
        {"speed 0 holds", {{6, 1, 60, 6}, {0, 1, 120, 6}, {6, 1, 60, 12}}},
        {"faster mid-run", {{5, 1, 60, 5}, {20, 1, 30, 15}}},
        {"scaled time", {{10, 0.5f, 60, 5}, {10, 0, 60, 5}}},
        {"backwards stops at the start", {{10, 1, 60, 10}, {-4, 1, 60, 6}, {-20, 1, 60, 0}}},
    };
    for (const Case& c : cases) {
        SplineComputer* s = track();
        SplineFollower* f = follower(s, 0);
        // Spent at speed 0, so the frame in which the follower starts takes nothing from the
        // distance of the first phase.
        frames(1); // starts
        for (const Phase& phase : c.phases) {
            f->followSpeed = phase.speed;
            engine().time().timeScale = phase.timeScale;
            glm::vec3 before = f->transform().position();
            frames(phase.frames);
            EXPECT_NEAR(f->percent() * s->length(), phase.expectedDistance, 1e-3) << c.what;
            EXPECT_TRUE(near(f->transform().position(), s->evaluate(f->percent()).position)) << c.what;
            if (phase.speed == 0 || phase.timeScale == 0) {
                // Compared exactly, since placing the object again with rounding would make a
                // standing follower creep.
                EXPECT_EQ(f->transform().position(), before) << c.what << ": not a hair's breadth";
            }
        }
        // The engine is shared by the cases, so the time scale is put back and both objects are
        // removed before the next one.
        engine().time().timeScale = 1;
        engine().destroyImmediate(&s->gameObject());
        engine().destroyImmediate(&f->gameObject());
    }
}

TEST_F(SplineFollowerTest, ReplacingTheCurveStartsAtItsStartUnlessToldOtherwise) {
    SplineComputer* a = track("A");
    SplineComputer* b = track("B", false, {100, 0, 0});
    SplineFollower* f = follower(a, 30);
    const int counter = countEnds(f);
    frames(180);
    ASSERT_EQ(ends(counter), 1);

    f->setSpline(b);
    // Checked before another frame runs: setSpline() itself resets the percent and moves the
    // object.
    EXPECT_EQ(f->percent(), 0);
    EXPECT_TRUE(near(f->transform().position(), {100, 0, 0})) << "placed at once";
    frames(20);
    const double there = f->percent();
    EXPECT_GT(there, 0);

    // With false as second argument the percent carries over. The object lands at the same share
    // of the other curve, which need not be the same distance.
    f->setSpline(a, false);
    EXPECT_EQ(f->percent(), there);
    EXPECT_TRUE(near(f->transform().position(), a->evaluate(there).position));

    // Assigned straight to the field: the next frame starts at the new curve's start.
    f->followSpeed = 0;
    f->spline = b;
    // The speed is 0 for this frame, so the percent can be compared with exactly 0 and any
    // movement comes from the change of curve.
    frames(1);
    EXPECT_EQ(f->percent(), 0);
    EXPECT_TRUE(near(f->transform().position(), {100, 0, 0}));
    f->followSpeed = 30;
    frames(180);
    // The count was 1 before the switches, and the 20 frames on the second curve covered just 10
    // units. The new event therefore comes from this last run.
    EXPECT_EQ(ends(counter), 2) << "the end of the new curve is an end too";
}

TEST_F(SplineFollowerTest, OnAClosedCurveItGoesRoundAndCountsLaps) {
    SplineComputer* loop = track("Loop", true);
    const double len = loop->length();
    SplineFollower* f = follower(loop, static_cast<float>(len)); // one lap a second
    const int counter = countEnds(f);
    // 150 frames at one lap per 60 make 2.5 laps: the seam is passed twice and the follower stands
    // halfway round.
    frames(150);
    EXPECT_EQ(ends(counter), 2);
    EXPECT_NEAR(f->percent(), 0.5, 1e-4);
    EXPECT_FALSE(f->atEnd());

    // An open curve loops when told to, jumping back to its start.
    SplineComputer* open = track("Open");
    SplineFollower* g = follower(open, static_cast<float>(open->length()));
    g->wrap = SplineWrap::Loop;
    const int openCounter = countEnds(g);
    // One and a half runs: the end is met once, then the follower carries on from the start to the
    // middle.
    frames(90);
    EXPECT_EQ(ends(openCounter), 1);
    EXPECT_NEAR(g->percent(), 0.5, 1e-4);
}

TEST_F(SplineFollowerTest, OrientationCarriesTheChildSidewaysInTheCurvesFrame) {
    SplineComputer* s = track();
    // The follower sits under a turned, moved holder: it still lands on the curve in world space.
    GameObject* holder = engine().createObject("Holder");
    // The holder's turn and offset would show up in the follower's place if world samples were
    // written as local values.
    holder->transform().setPosition({-7, 3, 2});
    holder->transform().setLocalEulerAngles({0, 70, 0});
    SplineFollower* f = follower(s, 9, &holder->transform());
    GameObject* spider = engine().createObject("Spider", &f->transform());
    // The child sits 1.5 units along its parent's X axis, so it has to trace a line to the right
    // of the curve at that constant distance.
    spider->transform().setLocalPosition({1.5f, 0, 0});
    // The cap keeps a follower that does not arrive from looping forever, and the check after the
    // loop reports that case.
    for (int i = 0; i < 1000 && !f->atEnd(); ++i) {
        frames(1);
        SplineSample at = s->evaluate(f->percent());
        const Transform& t = f->transform();
        ASSERT_TRUE(near(t.position(), at.position)) << i;
        ASSERT_TRUE(near(t.forward(), at.forward, 1e-5f)) << i;
        ASSERT_TRUE(near(t.up(), {0, 1, 0}, 1e-5f)) << "up stays up on a flat track, frame " << i;
        ASSERT_NEAR(glm::dot(t.right(), t.forward()), 0, 1e-5);
        ASSERT_TRUE(near(spider->transform().position(), at.position + 1.5f * at.right)) << i;
    }
    EXPECT_TRUE(f->atEnd());

    // Without applyRotation the follower keeps its own rotation.
    f->applyRotation = false;
    f->transform().setRotation(glm::quat(1, 0, 0, 0));
    f->setPercent(0.5);
    // Percent 0.5 lies in the bend, where the curve no longer points along -Z. Still looking along
    // -Z therefore shows that the rotation was left alone.
    EXPECT_TRUE(near(f->transform().forward(), {0, 0, -1}));
}

TEST_F(SplineFollowerTest, WithoutACurveOrFollowOffItStaysPut) {
    SplineComputer* s = track();
    SplineFollower* f = follower(s, 10);
    frames(30);
    glm::vec3 where = f->transform().position();
    // The curve goes while the follower still refers to it. The follower must notice that, keep
    // its place and log no error.
    engine().destroyImmediate(&s->gameObject());
    frames(30);
    EXPECT_EQ(f->transform().position(), where) << "a lost curve leaves it where it was";
    EXPECT_EQ(Log::count(LogLevel::Error), 0);

    SplineFollower* g = follower(track("Other"), 10);
    // Switched off before its first frame, it is not even put at the start of its curve, so the
    // position set by hand survives.
    g->follow = false;
    g->transform().setPosition({5, 5, 5});
    frames(30);
    EXPECT_EQ(g->percent(), 0);
    EXPECT_EQ(g->transform().position(), glm::vec3(5, 5, 5));

    g->follow = true;
    g->followSpeed = std::nanf("");
    frames(30);
    EXPECT_EQ(g->percent(), 0);
    // Thirty frames with an unusable speed give a single line. The count covers the whole test,
    // since the lost curve above logged nothing.
    EXPECT_EQ(Log::count(LogLevel::Error), 1) << "one line, not one a frame";
    EXPECT_TRUE(
        logged(LogLevel::Error, "SplineFollower on \"Runner\": follow speed nan is not a number; holding still"));
}

class SplineContentTest : public EngineTest {
protected:
    // Returns the text of the content error, or an empty string when the scene loads. One helper
    // can thus serve tests that expect success and tests that examine the message.
    std::string load(const std::string& scene) {
        assets.write("build.json", R"({"scenes": [{"index": 0, "name": "Main", "file": "scenes/main"}]})");
        assets.write("scenes/main.json", scene);
        try {
            loadSceneFile("scenes/main", "Main", 0);
        } catch (const ContentError& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(SplineContentTest, ASceneWithACurveAndAFollowerLoadsAndRuns) {
    ASSERT_EQ(load(R"({"objects": [
      {"name": "Level", "position": [0, 0, -10], "children": [
        {"name": "Track", "components": [{"type": "SplineComputer", "points": [
          {"position": [0, 0, 0]},
          {"position": [0, 0, -20], "size": 2},
          {"position": [10, 0, -30], "normal": [0, 1, 0.2], "size": 3}]}]}]},
      {"name": "Runner", "components": [{"type": "SplineFollower", "spline": "Level/Track",
        "followSpeed": 5, "percent": 0.1, "wrap": "Stop"}],
        "children": [{"name": "Spider"}]}
    ]})"),
              "");
    // The track is found by its path under the parent, the same path the follower's field uses in
    // the scene.
    auto* track = engine().find("Level/Track")->getComponent<SplineComputer>();
    auto* runner = engine().find("Runner")->getComponent<SplineFollower>();
    ASSERT_EQ(track->points.size(), 3u);
    EXPECT_EQ(track->points[0].normal, glm::vec3(0, 1, 0)) << "normal defaults to up";
    EXPECT_EQ(track->points[0].size, 1);
    EXPECT_EQ(track->points[2].size, 3);
    EXPECT_EQ(runner->spline.get(), track);
    EXPECT_EQ(runner->wrap, SplineWrap::Stop);
    EXPECT_TRUE(runner->applyRotation && runner->follow);

    frames(60);
    // 60 frames at speed 5 add 5 units to the tenth of the track it started with.
    EXPECT_NEAR(runner->percent() * track->length(), 0.1 * track->length() + 5, 1e-3) << "starts at its percent";
    EXPECT_TRUE(near(runner->transform().position(), track->evaluate(runner->percent()).position));
    // The parent stands at z -10 and the track runs on from there towards lower z. Ignoring the
    // parent would leave the follower at a z above -10.
    EXPECT_LT(runner->transform().position().z, -10) << "on the track in world space";

    // The second point has text where a number belongs. The message must name the object, the
    // component and the field, with points counted from 0, so the second one is points[1].
    const std::string bad = load(R"({"objects": [{"name": "Track", "components": [{"type": "SplineComputer",
        "points": [{"position": [0, 0, 0]}, {"position": [0, "up", 0]}]}]}]})");
    EXPECT_NE(bad.find(R"(object "Track" component "SplineComputer" field "points[1].position")"), std::string::npos)
        << bad;
}

} // namespace

TEST_F(SplineFollowerTest, ManyFollowersOnOneCurveKeepTheirOwnLanesAndPaces) {
    SplineComputer* s = track();
    std::vector<SplineFollower*> runners;
    for (int lane = 0; lane < 8; ++lane) {
        SplineFollower* f = follower(s, 5.0f + lane);
        // Lanes run from -3.5 to 3.5 to the side, one unit apart, and half a unit up, both
        // measured in the curve's frame and not along world axes.
        f->offset = {static_cast<float>(lane) - 3.5f, 0.5f};
        runners.push_back(f);
    }
    for (int i = 0; i < 60; ++i) engine().step(1.0f / 60.0f);
    for (int lane = 0; lane < 8; ++lane) {
        const SplineSample at = s->evaluate(runners[lane]->percent());
        // One second at speed 5 + lane covers 5 + lane units. Followers on the same curve must not
        // disturb each other's progress, although each one asks it from a different place.
        EXPECT_NEAR(runners[lane]->percent() * s->length(), 5.0 + lane, 0.05) << lane;
        EXPECT_TRUE(near(runners[lane]->transform().position(),
                         at.position + at.right * (static_cast<float>(lane) - 3.5f) + at.up * 0.5f))
            << "beside the curve in its frame, lane " << lane;
    }
    Transform& stopped = runners[2]->transform();
    // Destroys the component and not its object, so the transform referred to above can still be
    // read afterwards.
    engine().destroy(runners[2]);
    engine().step(1.0f / 60.0f); // destruction waits for the end of the frame
    // Taken after the step, because the follower may still move its object during the frame in
    // which it is destroyed.
    const glm::vec3 left = stopped.position();
    for (int i = 0; i < 30; ++i) engine().step(1.0f / 60.0f);
    EXPECT_TRUE(near(stopped.position(), left)) << "its object stays where the follower left it";
    EXPECT_EQ(engine().findObjectsOfType<SplineFollower>().size(), 7u) << "removed at run time, the rest go on";
}
