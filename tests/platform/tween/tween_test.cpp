/*
 * Drives the tween functions and their Tween handles through a real engine, frame by frame, and
 * checks the values written, the callbacks run and the number of tweens left. Tests create
 * objects, start tweens on their transforms or on a Holder component, advance by exact eighths of
 * a second and read the result. They cover each kind of value, easing, loops and delays, then
 * playback control, kills and time scale, and finally lifetime: destroyed targets, reused slots,
 * throwing setters and zero durations. Most set Linear explicitly, since the default ease would
 * bend the expected numbers.
 */
#include "platform/tween.h"
#include "tests/support/engine_fixture.h"

#include <functional>

using namespace engine;

namespace {

// 1/8 s is exact in binary, so sample times land on the frame boundaries exactly.
constexpr float frame = 0.125f;

class TweenTest : public EngineTest {
protected:
    // The engine owns the object. It has no parent, so the local position given here is its world
    // position too.
    GameObject* make(const char* name = "thing", glm::vec3 at = glm::vec3(0.0f)) {
        GameObject* o = engine().createObject(name);
        o->transform().setLocalPosition(at);
        return o;
    }
    // Rounds to the nearest whole frame, so 0.375 s is 3 frames; times in these tests are
    // multiples of 0.125 s where an exact reading matters.
    void seconds(float s) { frames(static_cast<int>(s / frame + 0.5f), frame); }
};

// The tolerance of 1e-4 absorbs float error from interpolation and from turning rotations into
// angles.
void expectVec(glm::vec3 got, glm::vec3 want, const std::string& what = {}) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

// Gives value tweens a component to write to and to be tied to, so that destroying it or killing
// by target can be tested apart from its object.
class Holder : public Component {
public:
    float fill = 0.0f;
    glm::vec3 offset{0.0f};
    Color tint{0, 0, 0, 1};
    // Counts setter calls, where a lambda chooses to raise it.
    int sets = 0;
};

// One linear tween of each kind from a known start; the reading at 0 s, 0.5 s and 1 s.
TEST_F(TweenTest, EveryKindPassesThroughItsValuesOnALinearSecond) {
    struct Case {
        const char* kind;
        std::function<Tween(GameObject&, Holder&)> start;
        std::function<glm::vec3(GameObject&, Holder&)> read;
        glm::vec3 atStart, atHalf, atEnd;
    };
    // The readings assume the object is a child of a parent at x = 10 with no offset of its own.
    // World positions therefore begin at 10 while local ones begin at 0, so a mix-up of the two
    // spaces shows at once.
    const Case cases[] = {
        {"local move",
         [](GameObject& o, Holder&) {
             return tweenLocalMove(o.transform(), {4, 2, 0}, 1);
         },
         [](GameObject& o, Holder&) { return o.transform().localPosition(); },
         {0, 0, 0},
         {2, 1, 0},
         {4, 2, 0}},
        {"move (under a parent at x = 10)",
         [](GameObject& o, Holder&) {
             return tweenMove(o.transform(), {14, 0, 0}, 1);
         },
         [](GameObject& o, Holder&) { return o.transform().position(); },
         {10, 0, 0},
         {12, 0, 0},
         {14, 0, 0}},
        {"local move y",
         [](GameObject& o, Holder&) { return tweenLocalMoveY(o.transform(), 6, 1); },
         [](GameObject& o, Holder&) { return o.transform().localPosition(); },
         {0, 0, 0},
         {0, 3, 0},
         {0, 6, 0}},
        {"scale per axis",
         [](GameObject& o, Holder&) { return tweenScale(o.transform(), glm::vec3(3, 1, 5), 1); },
         [](GameObject& o, Holder&) { return o.transform().localScale(); },
         {1, 1, 1},
         {2, 1, 3},
         {3, 1, 5}},
        {"uniform scale",
         [](GameObject& o, Holder&) { return tweenScale(o.transform(), 0.0f, 1); },
         [](GameObject& o, Holder&) { return o.transform().localScale(); },
         {1, 1, 1},
         {0.5f, 0.5f, 0.5f},
         {0, 0, 0}},
        {"local rotate",
         [](GameObject& o, Holder&) {
             return tweenLocalRotate(o.transform(), {0, 60, 0}, 1);
         },
         [](GameObject& o, Holder&) { return o.transform().localEulerAngles(); },
         {0, 0, 0},
         {0, 30, 0},
         {0, 60, 0}},
        {"rotate (under a parent at x = 10)",
         [](GameObject& o, Holder&) {
             return tweenRotate(o.transform(), {0, 0, -60}, 1);
         },
         [](GameObject& o, Holder&) { return o.transform().eulerAngles(); },
         {0, 0, 0},
         {0, 0, -30},
         {0, 0, -60}},
        {"float value",
         [](GameObject&, Holder& h) {
             return tweenValue(
                 &h, [&h] { return h.fill; }, [&h](float v) { h.fill = v; }, 1.0f, 1);
         },
         [](GameObject&, Holder& h) { return glm::vec3(h.fill, 0, 0); },
         {0, 0, 0},
         {0.5f, 0, 0},
         {1, 0, 0}},
        {"vector value",
         [](GameObject&, Holder& h) {
             return tweenValue(
                 &h, [&h] { return h.offset; }, [&h](glm::vec3 v) { h.offset = v; }, glm::vec3(-2, 4, 8), 1);
         },
         [](GameObject&, Holder& h) { return h.offset; },
         {0, 0, 0},
         {-1, 2, 4},
         {-2, 4, 8}},
        {"colour value",
         [](GameObject&, Holder& h) {
             return tweenValue(
                 &h, [&h] { return h.tint; }, [&h](Color c) { h.tint = c; }, Color{1, 0.5f, 0, 0}, 1);
         },
         [](GameObject&, Holder& h) { return glm::vec3(h.tint.r, h.tint.g, h.tint.a); },
         {0, 0, 1},
         {0.5f, 0.25f, 0.5f},
         {1, 0.5f, 0}},
    };
    for (const Case& c : cases) {
        GameObject* parent = make("parent", {10, 0, 0});
        GameObject* o = engine().createObject("thing", &parent->transform());
        Holder* h = o->addComponent<Holder>();
        Tween t = c.start(*o, *h).setEase(Ease::Linear);
        // Read before any frame has run: creating a tween must not move its target.
        expectVec(c.read(*o, *h), c.atStart, std::string(c.kind) + " at 0 s");
        seconds(0.5f);
        expectVec(c.read(*o, *h), c.atHalf, std::string(c.kind) + " at 0.5 s");
        seconds(0.5f);
        expectVec(c.read(*o, *h), c.atEnd, std::string(c.kind) + " at 1 s");
        EXPECT_FALSE(t.isActive()) << c.kind;
        // Takes the child and its Holder along at once, so the next case starts without them.
        engine().destroyImmediate(parent);
    }
    EXPECT_EQ(tweens().count(), 0);
}

TEST_F(TweenTest, TheDefaultEaseIsOutQuadAndEasesShapeTheProgress) {
    GameObject* a = make("a");
    GameObject* b = make("b");
    tweenLocalMoveX(a->transform(), 8, 1);
    tweenLocalMoveX(b->transform(), 8, 1).setEase(Ease::InCubic);
    seconds(0.5f);
    EXPECT_FLOAT_EQ(a->transform().localPosition().x, 6.0f); // 8 * (1 - 0.5^2)
    EXPECT_FLOAT_EQ(b->transform().localPosition().x, 1.0f); // 8 * 0.5^3
}

TEST_F(TweenTest, OneAxisLeavesTheOtherAxesToWhoeverElseMovesThem) {
    GameObject* o = make("o", {1, 2, 3});
    tweenLocalMoveX(o->transform(), 5, 1).setEase(Ease::Linear);
    seconds(0.5f);
    // Passes the tween's own x back and changes only y and z. A tween that wrote the whole vector
    // would put back 2 and 3 over the next frames.
    o->transform().setLocalPosition({o->transform().localPosition().x, 7, 9});
    seconds(0.5f);
    expectVec(o->transform().localPosition(), {5, 7, 9});
}

TEST_F(TweenTest, YoyoLoopsGoThereAndBackWithTheEaseMirrored) {
    GameObject* o = make();
    int completions = 0;
    tweenLocalMoveX(o->transform(), 10, 1).setLoops(2, LoopType::Yoyo).onComplete([&] { ++completions; });
    // OutQuad over 10 units: at a quarter 10 * (1 - 0.75 * 0.75) = 4.375. The way back runs the
    // same curve in reverse, so 1.25 s reads 9.375 again; easing the return afresh would give 10 -
    // 4.375 = 5.625.
    const float expected[] = {0.0f, 4.375f, 7.5f, 9.375f, 10.0f, 9.375f, 7.5f, 4.375f, 0.0f};
    // Each turn checks first and then steps a quarter second, so i = 0 sees the untouched start
    // and i = 8 sees 2 s, the moment of completion.
    for (int i = 0; i <= 8; ++i) {
        EXPECT_NEAR(o->transform().localPosition().x, expected[i], 1e-4f) << "at " << i * 0.25f << " s";
        EXPECT_EQ(completions, i == 8 ? 1 : 0) << "at " << i * 0.25f << " s";
        frames(2, frame);
    }
    frames(8, frame);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(o->transform().localPosition().x, 0.0f);
}

TEST_F(TweenTest, RestartLoopsBeginAgainAndInfiniteLoopsNeverComplete) {
    GameObject* a = make("a");
    GameObject* b = make("b");
    bool completed = false;
    tweenLocalMoveX(a->transform(), 10, 1).setEase(Ease::Linear).setLoops(3);
    Tween forever =
        tweenLocalMoveX(b->transform(), 10, 1).setEase(Ease::Linear).setLoops(-1, LoopType::Yoyo).onComplete([&] {
            completed = true;
        });
    seconds(1.5f);
    EXPECT_NEAR(a->transform().localPosition().x, 5.0f, 1e-4f);
    seconds(1.25f);
    EXPECT_NEAR(a->transform().localPosition().x, 7.5f, 1e-4f);
    seconds(0.25f);
    // At 3 s the last pass ends, and the value must be the end point, not the start of a fourth
    // pass.
    EXPECT_EQ(a->transform().localPosition().x, 10.0f);
    seconds(97.25f); // 100.25 s: an even number of passes done, a quarter into the next
    EXPECT_NEAR(b->transform().localPosition().x, 2.5f, 1e-3f);
    EXPECT_TRUE(forever.isActive());
    EXPECT_FALSE(completed);
    // The tween with three loops is gone and only the endless one is left.
    EXPECT_EQ(tweens().count(), 1);
}

TEST_F(TweenTest, AJumpRisesToItsPowerOverTheLineAndLandsOnTheEndPoint) {
    GameObject* o = make("o", {0, 1, 0});
    tweenJump(o->transform(), {4, 1, 0}, 2, 1, 1).setEase(Ease::Linear);
    float highest = 0;
    // One step more than a second holds, so rounding in the sum of 1/60 steps cannot leave the
    // jump just short of its end.
    for (int i = 0; i < 61; ++i) {
        engine().step(1.0f / 60.0f);
        highest = std::max(highest, o->transform().position().y);
        if (i == 29) expectVec(o->transform().position(), {2, 3, 0}, "at the top");
        // The height follows a parabola, 4 * p * (1 - p) times the power: at a quarter 4 * 0.25 *
        // 0.75 * 2 = 1.5 above the line at y = 1.
        if (i == 14) expectVec(o->transform().position(), {1, 2.5f, 0}, "a quarter in");
    }
    EXPECT_NEAR(highest, 3.0f, 1e-4f);
    expectVec(o->transform().position(), {4, 1, 0}, "landed");
    EXPECT_EQ(tweens().count(), 0);
}

TEST_F(TweenTest, SeveralJumpsLandBetweenHopsAndARelativeJumpEndsAtTheOffset) {
    GameObject* o = make("o", {1, 0, 1});
    // The two hops share the second and the distance, so each takes 0.5 s and covers 1 unit of x.
    // The offset (2, 0, 0) is added to the start (1, 0, 1), which lands it on (3, 0, 1).
    tweenJump(o->transform(), {2, 0, 0}, 1.5f, 2, 1).setEase(Ease::Linear).setRelative();
    seconds(0.25f);
    expectVec(o->transform().position(), {1.5f, 1.5f, 1}, "top of the first hop");
    seconds(0.25f);
    expectVec(o->transform().position(), {2, 0, 1}, "between the hops");
    seconds(0.25f);
    expectVec(o->transform().position(), {2.5f, 1.5f, 1}, "top of the second hop");
    seconds(0.25f);
    expectVec(o->transform().position(), {3, 0, 1}, "landed");
}

TEST_F(TweenTest, RelativeEndsAreOffsetsFromTheStart) {
    GameObject* o = make("o", {1, 1, 1});
    GameObject* button = make("button");
    tweenLocalMove(o->transform(), {2, 0, -1}, 1).setRelative();
    // The press effect: shrink by 0.2 and back, linear, two passes of 0.2 s.
    bool pressed = true;
    // Relative turns -0.2 into an end of 1 - 0.2 = 0.8 on each axis; without it the button would
    // shrink through zero to a negative scale.
    tweenScale(button->transform(), -0.2f, 0.2f)
        .setRelative()
        .setEase(Ease::Linear)
        .setLoops(2, LoopType::Yoyo)
        .onComplete([&] { pressed = false; });
    // A single step covers the whole first pass, so a pass boundary need not fall between many
    // small frames.
    engine().step(0.2f);
    expectVec(button->transform().localScale(), glm::vec3(0.8f));
    engine().step(0.2f);
    expectVec(button->transform().localScale(), glm::vec3(1.0f));
    EXPECT_FALSE(pressed);
    seconds(1.0f);
    expectVec(o->transform().localPosition(), {3, 1, 0});
}

TEST_F(TweenTest, ARelativeSpinTurnsAllTheWayRound) {
    GameObject* o = make();
    // A full turn ends in the rotation it began with, so blending between the two end rotations
    // would not move at all. The readings on the way prove that the angle itself is advanced.
    tweenLocalRotate(o->transform(), {0, 0, 360}, 1).setRelative().setEase(Ease::Linear);
    seconds(0.5f);
    EXPECT_NEAR(std::abs(o->transform().localEulerAngles().z), 180.0f, 1e-2f);
    seconds(0.25f);
    // Three quarters of a turn is 270 degrees, read back as -90.
    EXPECT_NEAR(o->transform().localEulerAngles().z, -90.0f, 1e-2f);
    seconds(0.25f);
    // The absolute value is needed because a quaternion and its negative are the same rotation.
    EXPECT_NEAR(glm::abs(glm::dot(o->transform().localRotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-5f);
}

TEST_F(TweenTest, ADelayedTweenWaitsThenStartsFromWhereItsTargetIsThen) {
    GameObject* o = make();
    tweenLocalMoveX(o->transform(), 10, 1).setEase(Ease::Linear).setDelay(0.5f);
    seconds(0.25f);
    o->transform().setLocalPosition({6, 0, 0});
    seconds(0.25f);
    EXPECT_EQ(o->transform().localPosition().x, 6.0f);
    // The start is taken when the delay ends, so half way is 6 + (10 - 6) * 0.5 = 8. A start taken
    // at creation would give 5.
    seconds(0.5f);
    EXPECT_NEAR(o->transform().localPosition().x, 8.0f, 1e-4f);
}

TEST_F(TweenTest, CallbacksRunPerUpdateAndOnceAtTheEndAndMayStartTheNextTween) {
    GameObject* o = make();
    int updates = 0;
    int completions = 0;
    float xWhenCompleted = -1;
    // Declared outside the callback so that the handle of the tween made inside can still be asked
    // about afterwards.
    Tween second;
    tweenLocalMoveX(o->transform(), 4, 0.5f).setEase(Ease::Linear).onUpdate([&] { ++updates; }).onComplete([&] {
        ++completions;
        xWhenCompleted = o->transform().localPosition().x;
        second = tweenLocalMoveX(o->transform(), 0, 0.5f).setEase(Ease::Linear);
    });
    seconds(0.5f);
    // Four frames of 0.125 s, so the frame that completes the tween also raises an update.
    EXPECT_EQ(updates, 4);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(xWhenCompleted, 4.0f);
    // The tween made during the pass moves from the next frame on.
    EXPECT_EQ(o->transform().localPosition().x, 4.0f);
    EXPECT_TRUE(second.isActive());
    seconds(0.25f);
    EXPECT_NEAR(o->transform().localPosition().x, 2.0f, 1e-4f);
}

// A component writing the same value every onUpdate loses to the tween, which runs after it.
class Pusher : public Component {
public:
    void onUpdate() override { transform().setLocalPosition({100, 0, 0}); }
};

TEST_F(TweenTest, TweensAdvanceAfterEveryComponentsUpdate) {
    GameObject* o = make();
    o->addComponent<Pusher>();
    // These tweens read their start when created, before Pusher has run. Had x begun from the
    // pushed 100, half way to 4 would read 52 instead of 2.
    tweenLocalMoveY(o->transform(), 8, 1).setEase(Ease::Linear);
    tweenLocalMoveX(o->transform(), 4, 1).setEase(Ease::Linear);
    seconds(0.5f);
    expectVec(o->transform().localPosition(), {2, 4, 0});
}

TEST_F(TweenTest, PausePlayRewindRestartAndComplete) {
    GameObject* o = make();
    int completions = 0;
    Tween t = tweenLocalMoveX(o->transform(), 8, 1).setEase(Ease::Linear).onComplete([&] { ++completions; });
    seconds(0.25f);
    t.pause();
    seconds(1.0f);
    EXPECT_EQ(o->transform().localPosition().x, 2.0f);
    EXPECT_FALSE(t.isPlaying());
    t.play();
    seconds(0.25f);
    EXPECT_EQ(o->transform().localPosition().x, 4.0f);

    // Unlike a kill, rewinding keeps the tween alive: it is active but paused at its start, and
    // play sets it going again.
    t.rewind();
    EXPECT_EQ(o->transform().localPosition().x, 0.0f);
    EXPECT_TRUE(t.isActive());
    EXPECT_FALSE(t.isPlaying());
    seconds(0.5f);
    EXPECT_EQ(o->transform().localPosition().x, 0.0f);

    t.play();
    seconds(0.5f);
    EXPECT_EQ(o->transform().localPosition().x, 4.0f);
    // Restart differs from rewind in that it also resumes, so the next quarter second moves x to 2
    // with no call to play.
    t.restart();
    EXPECT_EQ(o->transform().localPosition().x, 0.0f);
    seconds(0.25f);
    EXPECT_EQ(o->transform().localPosition().x, 2.0f);
    EXPECT_EQ(completions, 0);

    // Writes the end value and runs the callback during the call itself, without waiting for a
    // frame, and then retires the tween.
    t.complete();
    EXPECT_EQ(o->transform().localPosition().x, 8.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.isActive());
    // The handle is now spent, so neither call may move the object or raise a second completion.
    t.complete();
    t.restart();
    seconds(0.5f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(o->transform().localPosition().x, 8.0f);
}

TEST_F(TweenTest, CompletingALoopedTweenLandsWhereItsLastPassEnds) {
    GameObject* even = make("even");
    GameObject* odd = make("odd");
    // No frame runs in this test. Four Yoyo passes finish back at the start and three at the far
    // end, and completing early skips a delay that is still waiting.
    tweenLocalMoveX(even->transform(), 5, 1).setLoops(4, LoopType::Yoyo).complete();
    tweenLocalMoveX(odd->transform(), 5, 1).setLoops(3, LoopType::Yoyo).setDelay(2).complete();
    EXPECT_EQ(even->transform().localPosition().x, 0.0f);
    EXPECT_EQ(odd->transform().localPosition().x, 5.0f);
}

TEST_F(TweenTest, KillsNeverCompleteAndLeaveValuesWhereTheyAre) {
    GameObject* a = make("a");
    GameObject* b = make("b");
    Holder* h = b->addComponent<Holder>();
    int completions = 0;
    // Takes and returns the handle by value. A copy still names the same tween, so the id set on
    // the returned one applies to the tween already given its callback.
    auto counted = [&](Tween t) {
        t.setEase(Ease::Linear).onComplete([&] { ++completions; });
        return t;
    };
    counted(tweenLocalMoveX(a->transform(), 8, 1)).setId("slide");
    counted(tweenLocalMoveY(a->transform(), 8, 1)).setIntId(7);
    counted(tweenLocalMoveZ(b->transform(), 8, 1));
    counted(tweenValue(
        h, [h] { return h->fill; }, [h](float v) { h->fill = v; }, 1.0f, 1));
    counted(delayedCall(0.5f, [] {})).setId("slide");
    counted(tweenScale(a->transform(), 2.0f, 1));
    counted(delayedCall(2, [] {}));
    EXPECT_EQ(tweens().count(), 7);
    seconds(0.25f);

    // An id is shared freely: this takes the x move and the half-second call together, whatever
    // their targets. Text and number ids are matched by separate overloads.
    EXPECT_EQ(killTweens("slide"), 2);
    EXPECT_EQ(killTweens(7), 1);
    EXPECT_EQ(killTweens(8), 0);
    // The target here is the component, so only the value tween ends. The z move belongs to its
    // object b and is left for the next call.
    EXPECT_EQ(killTweensOf(h), 1);
    EXPECT_EQ(killTweensOf(b), 1);
    EXPECT_EQ(tweens().count(), 2);
    // What remains is the scale and the two-second call, which has no target.
    EXPECT_EQ(killAllTweens(), 2);
    seconds(3.0f);
    EXPECT_EQ(completions, 0);
    // Each value stays where a quarter second took it, for example 8 * 0.25 = 2.
    expectVec(a->transform().localPosition(), {2, 2, 0});
    expectVec(a->transform().localScale(), glm::vec3(1.25f));
    EXPECT_EQ(b->transform().localPosition().z, 2.0f);
    EXPECT_EQ(h->fill, 0.25f);
    EXPECT_EQ(tweens().count(), 0);
}

TEST_F(TweenTest, ATweenMayKillItselfOrEveryTweenFromItsOwnCallbacks) {
    GameObject* o = make();
    int updates = 0;
    Tween self = tweenLocalMoveX(o->transform(), 8, 1);
    // Set in a second statement because the callback captures self by reference and must find the
    // finished handle in it.
    self.onUpdate([&] {
        ++updates;
        self.kill();
    });
    // Runs during the pass, before the third tween has had its turn, so that tween must be skipped
    // in the very same frame and its z stays exactly 0.
    tweenLocalMoveY(o->transform(), 8, 1).onUpdate([] { killAllTweens(); });
    Tween later = tweenLocalMoveZ(o->transform(), 8, 1);
    seconds(1.0f);
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(later.isActive());
    EXPECT_EQ(o->transform().localPosition().z, 0.0f);
}

TEST_F(TweenTest, RealTimeTweensAndDelayedCallsRunWhileTheTimeScaleIsZero) {
    GameObject* o = make();
    int realFired = 0;
    int scaledFired = 0;
    engine().time().timeScale = 0.0f;
    delayedCall(0.5f, [&] { ++realFired; }).setUpdateRealTime();
    delayedCall(0.5f, [&] { ++scaledFired; });
    tweenLocalMoveX(o->transform(), 4, 1).setEase(Ease::Linear).setUpdateRealTime();
    tweenLocalMoveY(o->transform(), 4, 1).setEase(Ease::Linear);
    seconds(0.375f);
    EXPECT_EQ(realFired, 0);
    seconds(0.125f);
    EXPECT_EQ(realFired, 1);
    EXPECT_EQ(scaledFired, 0);
    expectVec(o->transform().localPosition(), {2, 0, 0});
    // At half speed 0.875 s of frames add only 0.4375 s of scaled time, just short of the call's
    // 0.5 s; one more frame reaches it exactly. The real-time tween ignores the scale and
    // finishes.
    engine().time().timeScale = 0.5f;
    seconds(0.875f);
    EXPECT_EQ(scaledFired, 0);
    seconds(0.125f);
    EXPECT_EQ(scaledFired, 1);
    EXPECT_EQ(realFired, 1);
    expectVec(o->transform().localPosition(), {4, 2, 0});
}

TEST_F(TweenTest, ADestroyedTargetEndsItsTweensQuietly) {
    GameObject* mover = make("mover");
    GameObject* owner = make("owner");
    Holder* h = owner->addComponent<Holder>();
    GameObject* keeper = make("keeper");
    Holder* kept = keeper->addComponent<Holder>();
    int calls = 0;
    Tween move = tweenLocalMoveX(mover->transform(), 8, 1).onUpdate([&] { ++calls; }).onComplete([&] { ++calls; });
    // Raw captures are safe: the tween never calls them once the holder is gone.
    tweenValue(
        h, [h] { return h->fill; },
        [h](float v) {
            h->fill = v;
            ++h->sets;
        },
        1.0f, 1)
        .onComplete([&] { ++calls; });
    // The last argument ties the call to the component, so it must not fire once that component is
    // gone.
    delayedCall(
        0.5f, [&] { ++calls; }, h);
    // The link adds a second lifetime: the tween moves keeper's transform, which survives, yet
    // ends with the linked component.
    tweenLocalMoveX(keeper->transform(), 8, 1).setLink(kept).onComplete([&] { ++calls; });
    seconds(0.25f);
    // Both are from the mover's update callback, once for each of the two frames.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(h->sets, 2);

    engine().destroy(mover);
    engine().destroy(h);
    engine().destroy(kept);
    engine().step(frame);
    EXPECT_FALSE(move.isActive());
    seconds(2.0f);
    EXPECT_EQ(calls, 3); // the mover's update in the frame it was destroyed, then nothing
    EXPECT_EQ(tweens().count(), 0);
    EXPECT_EQ(Log::count(LogLevel::Error), 0);
    // A handle to a dead tween may still be used and chained; the calls do nothing, and the new
    // completion callback is never run.
    move.kill();
    move.complete();
    move.setEase(Ease::Linear).setLoops(3).onComplete([&] { ++calls; });
    EXPECT_EQ(calls, 3);
}

TEST_F(TweenTest, AnOldHandleNeverReachesTheTweenThatReusedItsSlot) {
    GameObject* o = make();
    Tween old = tweenLocalMoveX(o->transform(), 8, 1);
    old.kill();
    Tween fresh = tweenLocalMoveY(o->transform(), 8, 1).setEase(Ease::Linear);
    // The slot is reused, so an index alone cannot tell the two handles apart. The old one must
    // still be recognised as stale, or its kill and pause would strike the new tween.
    EXPECT_EQ(fresh.index(), old.index());
    old.kill();
    old.pause();
    EXPECT_FALSE(old.isActive());
    seconds(0.5f);
    EXPECT_TRUE(fresh.isPlaying());
    EXPECT_EQ(o->transform().localPosition().y, 4.0f);
    // A default-made handle refers to no tween and must report inactive.
    EXPECT_FALSE(Tween().isActive());
}

TEST_F(TweenTest, AThrowingSetterEndsOnlyItsTweenWithOneErrorLine) {
    GameObject* o = make();
    // With a null target no object's lifetime can end this tween, so its end is due to the
    // exception alone.
    Tween broken = tweenValue(
                       nullptr, [] { return 0.0f; }, [](float) { throw std::runtime_error("setter broke"); }, 1.0f, 1)
                       .setId("bar");
    tweenLocalMoveX(o->transform(), 8, 1).setEase(Ease::Linear);
    seconds(1.0f);
    EXPECT_FALSE(broken.isActive());
    EXPECT_EQ(o->transform().localPosition().x, 8.0f);
    // Eight frames run but one error is logged, because the first throw ends the tween. The second
    // tween comes after it in the pass and must still reach its end.
    ASSERT_EQ(Log::count(LogLevel::Error), 1);
    EXPECT_TRUE(logged(LogLevel::Error, "setter broke (in the setter of tween \"bar\")"));
}

TEST_F(TweenTest, ZeroDurationsFinishOnTheNextUpdate) {
    GameObject* o = make();
    bool called = false;
    // Endless loops of no length would never get through a frame if each pass were counted, so the
    // tween has to finish at its end value instead.
    tweenLocalMoveX(o->transform(), 3, 0).setLoops(-1);
    delayedCall(0, [&] { called = true; });
    // Even with no duration nothing happens at creation; the value and the call both wait for the
    // next step.
    EXPECT_EQ(o->transform().localPosition().x, 0.0f);
    engine().step(frame);
    EXPECT_EQ(o->transform().localPosition().x, 3.0f);
    EXPECT_TRUE(called);
    EXPECT_EQ(tweens().count(), 0);
}

} // namespace
