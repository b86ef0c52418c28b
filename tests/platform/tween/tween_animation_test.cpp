/*
 * Runs TweenAnimation components from JSON scenes and checks the values they write, their
 * completion event and action, and the loops that rest outside the frame pass. Tests load a scene
 * through the fixture, advance it in fixed frames, then read transforms back by object name.
 * Playback controls are exercised on a shared scene of two animations on one object and a third on
 * an inactive one. The resting tests instead compare a loop with a watched twin, or attach a
 * watcher and count what it is told.
 */
#include "platform/content.h"
#include "platform/tween.h"
#include "tests/support/engine_fixture.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr float frame = 0.125f; // exact in binary

class TweenAnimationTest : public EngineTest {
protected:
    // Loads a scene of the given objects and returns the error line, or "" when it loaded.
    std::string load(const std::string& objects) {
        // The asset is rewritten on each call, so a test can load several scenes in turn under the
        // same name. Only ContentError becomes a returned string; another exception type would
        // escape and fail the test.
        assets.write("scenes/main.json", R"({"objects": [)" + objects + "]}");
        try {
            loadSceneFile("scenes/main", "Main", 0);
        } catch (const ContentError& e) {
            return e.what();
        }
        return "";
    }
    // Adding 0.5 before the cast rounds to the nearest frame: 0.25 s gives 2.5, cut to 2 frames of
    // 0.125 s. A time that is no multiple of the frame is rounded, not run exactly.
    void seconds(float s) { frames(static_cast<int>(s / frame + 0.5f), frame); }
    TweenAnimation* animation(const char* object, const std::string& id) {
        // The object must exist, as the find result is dereferenced unchecked; an unknown id on an
        // existing object gives nullptr.
        for (TweenAnimation* a : engine().findIncludingInactive(object)->getComponents<TweenAnimation>())
            if (a->tweenId == id) return a;
        return nullptr;
    }
    float y(const char* object) { return engine().findIncludingInactive(object)->transform().localPosition().y; }
    float scale(const char* object) { return engine().findIncludingInactive(object)->transform().localScale().x; }
};

// Two animations on one object and one on another (inactive) object, all Linear over 1 s.
const char* const popAndLift = R"(
  {"name": "Spider", "components": [
    {"type": "TweenAnimation", "animationType": "LocalMove", "endValue": [0, 4, 0], "duration": 1,
     "ease": "Linear", "id": "Lift"},
    {"type": "TweenAnimation", "animationType": "UniformScale", "endValue": [2, 0, 0], "duration": 1,
     "ease": "Linear", "id": "Pop"}]},
  {"name": "Badge", "active": false, "components": [
    {"type": "TweenAnimation", "animationType": "UniformScale", "endValue": [3, 0, 0], "duration": 1,
     "ease": "Linear", "id": "Pop", "autoplay": false}]})";

TEST_F(TweenAnimationTest, ContentFieldsAreReadAndAutoplayStartsOnTheFirstFrame) {
    ASSERT_EQ(load(R"(
      {"name": "Needle", "position": [0, 1, 0], "components": [
        {"type": "TweenAnimation", "animationType": "LocalMove", "endValue": [0, 2, 0], "duration": 0.5,
         "ease": "InQuad", "loops": 2, "loopType": "Yoyo", "id": "Sweep", "delay": 0.25, "relative": true}]},
      {"name": "Idle", "components": [
        {"type": "TweenAnimation", "endValue": [0, 5, 0], "autoplay": false}]})"),
              "");
    // The whole run lasts 0.25 s of delay and two passes of 0.5 s, 1.25 s in all. The relative end
    // puts the far point at 1 + 2 = 3, and the Yoyo pass brings the needle back to 1.
    TweenAnimation* sweep = animation("Needle", "Sweep");
    EXPECT_EQ(sweep->ease, Ease::InQuad);
    EXPECT_EQ(sweep->loopType, LoopType::Yoyo);
    EXPECT_FALSE(sweep->hasCompletionAction());
    seconds(0.25f); // the delay
    EXPECT_EQ(y("Needle"), 1.0f);
    seconds(0.25f);
    EXPECT_FLOAT_EQ(y("Needle"), 1.5f); // 1 + 2 * 0.5^2
    seconds(0.25f);
    EXPECT_FLOAT_EQ(y("Needle"), 3.0f);
    seconds(0.5f);
    EXPECT_FLOAT_EQ(y("Needle"), 1.0f);
    EXPECT_FALSE(sweep->isPlaying());
    EXPECT_EQ(y("Idle"), 0.0f);
    EXPECT_EQ(tweens().count(), 0);
}

TEST_F(TweenAnimationTest, RestartByIdTouchesOnlyThatIdOnTheObjectOrEverywhere) {
    ASSERT_EQ(load(popAndLift), "");
    seconds(0.5f);
    EXPECT_FLOAT_EQ(y("Spider"), 2.0f);
    EXPECT_FLOAT_EQ(scale("Spider"), 1.5f);
    TweenAnimation* lift = animation("Spider", "Lift");
    // The call is made on Lift but names Pop: the component only chooses the object, the id
    // chooses the animation. The scale returns to 1 at once, with no frame in between, while the
    // lift keeps its 2 and runs on to 3.
    EXPECT_EQ(lift->restartById("Pop"), 1);
    EXPECT_FLOAT_EQ(scale("Spider"), 1.0f);
    EXPECT_FLOAT_EQ(y("Spider"), 2.0f);
    EXPECT_EQ(scale("Badge"), 1.0f); // other objects are left alone
    seconds(0.25f);
    EXPECT_FLOAT_EQ(scale("Spider"), 1.25f);
    EXPECT_FLOAT_EQ(y("Spider"), 3.0f);

    // Counts Spider's Pop and also Badge's, although Badge is inactive and its autoplay is off. A
    // quarter second later Badge stands at 1 + 2 * 0.25 = 1.5.
    EXPECT_EQ(TweenAnimation::restartAllById("Pop"), 2);
    EXPECT_FLOAT_EQ(scale("Spider"), 1.0f);
    seconds(0.25f);
    EXPECT_FLOAT_EQ(scale("Spider"), 1.25f);
    EXPECT_FLOAT_EQ(scale("Badge"), 1.5f); // tweens move inactive objects too
    EXPECT_EQ(TweenAnimation::restartAllById("Nothing"), 0);
}

TEST_F(TweenAnimationTest, RewindPutsTheStartBackWithoutCompletingAndPlayStartsOver) {
    ASSERT_EQ(load(popAndLift), "");
    TweenAnimation* lift = animation("Spider", "Lift");
    int completions = 0;
    lift->completed.add([&] { ++completions; });
    seconds(0.5f);
    lift->pause();
    seconds(0.5f);
    EXPECT_FLOAT_EQ(y("Spider"), 2.0f);
    // Rewinding writes the start value at once and leaves the animation paused, so the half second
    // that follows must not move it until play is called.
    lift->rewind();
    EXPECT_EQ(y("Spider"), 0.0f);
    EXPECT_FALSE(lift->isPlaying());
    seconds(0.5f);
    EXPECT_EQ(y("Spider"), 0.0f);
    lift->play();
    seconds(0.25f);
    EXPECT_FLOAT_EQ(y("Spider"), 1.0f);
    // Only 0.75 s of the lift is left, so this runs past the end and would show a second
    // completion if there were one.
    seconds(1.0f);
    EXPECT_EQ(y("Spider"), 4.0f);
    EXPECT_EQ(completions, 1);
    lift->play(); // a completed animation stays put until restarted
    seconds(0.25f);
    EXPECT_EQ(y("Spider"), 4.0f);
    // Restart goes back to the start recorded for the first run. Starting from the current 4 would
    // leave nothing to move, and the reading after a quarter second would be 4 instead of 1.
    lift->restart();
    seconds(0.25f);
    EXPECT_FLOAT_EQ(y("Spider"), 1.0f);
}

TEST_F(TweenAnimationTest, KillingEveryTweenDoesNotStopALaterRestartFromTheStart) {
    ASSERT_EQ(load(popAndLift), "");
    TweenAnimation* lift = animation("Spider", "Lift");
    int completions = 0;
    lift->completed.add([&] { ++completions; });
    seconds(0.5f);
    // Two, because Badge has autoplay off and so has no running tween; the kill takes Spider's
    // Lift and Pop.
    EXPECT_EQ(killAllTweens(), 2);
    seconds(1.0f);
    EXPECT_FLOAT_EQ(y("Spider"), 2.0f);
    EXPECT_EQ(completions, 0);
    // The component outlives its killed tween and still knows the first start: y jumps from 2 back
    // to 0, and the new run completes normally.
    lift->restart();
    EXPECT_EQ(y("Spider"), 0.0f);
    seconds(1.0f);
    EXPECT_EQ(y("Spider"), 4.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenAnimationTest, CompletionRaisesTheEventThenRunsTheAction) {
    struct Case {
        const char* action;
        bool active, exists;
    };
    for (const Case& c :
         {Case{"None", true, true}, Case{"DeactivateObject", false, true}, Case{"DestroyObject", false, false}}) {
        // Drops the engine of the previous case, so that a Coin left by it cannot be found in
        // place of the new one.
        engine_.reset();
        ASSERT_EQ(load(std::string(R"({"name": "Coin", "components": [{"type": "TweenAnimation", "duration": 0.5,
            "endValue": [1, 0, 0], "completionAction": ")") +
                       c.action + R"("}]})"),
                  "");
        TweenAnimation* a = engine().findIncludingInactive("Coin")->getComponent<TweenAnimation>();
        EXPECT_EQ(a->hasCompletionAction(), std::string(c.action) != "None");
        int raised = 0;
        bool activeWhenRaised = false;
        a->completed.add([&] {
            ++raised;
            // Read inside the event, this is true even for the two actions that deactivate or
            // destroy the object, which proves that the event comes before the action.
            activeWhenRaised = a->gameObject().activeSelf();
        });
        seconds(1.0f);
        EXPECT_EQ(raised, 1) << c.action;
        EXPECT_TRUE(activeWhenRaised) << c.action;
        // Looked up afresh by name, because after DestroyObject the pointer a no longer refers to
        // a live component.
        GameObject* coin = engine().findIncludingInactive("Coin");
        EXPECT_EQ(coin != nullptr, c.exists) << c.action;
        if (coin) {
            EXPECT_EQ(coin->activeSelf(), c.active) << c.action;
        }
    }
}

TEST_F(TweenAnimationTest, ADestroyedAnimationEndsItsTweenQuietly) {
    ASSERT_EQ(load(popAndLift), "");
    TweenAnimation* lift = animation("Spider", "Lift");
    int completions = 0;
    lift->completed.add([&] { ++completions; });
    seconds(0.5f);
    // Destruction is deferred to the end of the frame, so the lift takes one more step of 4 *
    // 0.125 = 0.5, from 2 to 2.5. Pop is untouched and finishes by itself, which leaves the count
    // at 0.
    engine().destroy(lift);
    seconds(1.0f);
    EXPECT_FLOAT_EQ(y("Spider"), 2.5f); // it moved in the frame it was destroyed, then stopped
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens().count(), 0);
    EXPECT_EQ(Log::count(LogLevel::Error), 0);
}

// Told of every change of the transform it watches; a watched transform is stepped every frame.
struct ChangeCount : TransformWatcher {
    int told = 0;
    void transformChanged(Transform&, bool) override { ++told; }
};

// Compares with no tolerance on purpose: a resting loop must arrive at the same floats as a
// stepped one, so both paths have to do the same arithmetic in the same order.
void expectSamePose(const Transform& got, const Transform& want, const std::string& when) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(got.localPosition()[i], want.localPosition()[i]) << when;
        EXPECT_EQ(got.localScale()[i], want.localScale()[i]) << when;
    }
    for (int i = 0; i < 4; ++i) EXPECT_EQ(got.localRotation()[i], want.localRotation()[i]) << when;
}

// An endless loop nobody reads rests out of the frame pass; read at any moment it stands exactly
// where its twin, watched and so stepped every frame, stands: through changes of frame length and
// time scale, pauses, writes to its transform, another tween joining and its own removal.
TEST_F(TweenAnimationTest, AnUnreadEndlessLoopRestsAndReadsExactlyAsIfStepped) {
    struct Case {
        const char* loop;
        std::function<void(TweenAnimation&, Transform&)> at150; // done to both at frame 150
    };
    // What a later tween's setter reads of each object in the pass, after the loop's turn.
    std::map<const Transform*, std::vector<glm::quat>> readInPass;
    // Each entry disturbs the loop in its own way at frame 150: not at all, by a later tween that
    // reads it in the pass, by a write to the transform, by a pause, by a second tween on the same
    // transform, and by destroying the component.
    const Case cases[] = {
        {R"("animationType": "LocalRotate", "endValue": [0, 360, 0], "relative": true, "duration": 1.5,
            "ease": "Linear")",
         nullptr},
        {R"("animationType": "LocalRotate", "endValue": [0, 360, 0], "relative": true, "duration": 1.5,
            "ease": "Linear")",
         [&readInPass](TweenAnimation&, Transform& t) {
             // Made after the loop, so its setter runs later in the same pass and sees the
             // rotation already advanced for that frame. Its 10 s outlast the roughly 4.2 s that
             // remain, so it reads on every frame to the end.
             tweenValue(
                 &t.gameObject(), [] { return 0.0f; },
                 [&readInPass, &t](float) { readInPass[&t].push_back(t.localRotation()); }, 1.0f, 10.0f);
         }},
        {R"("animationType": "LocalMove", "endValue": [0, 0.3, 0], "relative": true, "duration": 0.8,
            "ease": "InOutQuad", "loopType": "Yoyo")",
         [](TweenAnimation&, Transform& t) {
             t.setLocalPosition({2, 5, 0});
         }},
        {R"("animationType": "UniformScale", "endValue": [1.5, 0, 0], "duration": 0.7, "ease": "OutBack",
            "loopType": "Yoyo")",
         [](TweenAnimation& a, Transform&) { a.pause(); }},
        {R"("animationType": "LocalRotate", "endValue": [0, 360, 0], "relative": true, "duration": 1.5,
            "ease": "Linear")",
         [](TweenAnimation&, Transform& t) { tweenLocalMoveAxis(t, 0, 5.0f, 1.0f).setEase(Ease::Linear); }},
        {R"("animationType": "LocalMove", "endValue": [0, 0.3, 0], "relative": true, "duration": 0.8,
            "ease": "InOutQuad", "loopType": "Yoyo")",
         [](TweenAnimation& a, Transform&) { engine::current().destroy(&a); }},
    };
    for (const Case& c : cases) {
        const std::string loop = std::string(R"({"type": "TweenAnimation", "loops": -1, )") + c.loop + "}";
        ASSERT_EQ(load(R"({"name": "Unread", "position": [0, 1, 0], "components": [)" + loop +
                       R"(]}, {"name": "Watched", "position": [0, 1, 0], "components": [)" + loop + "]}"),
                  "");
        Transform& unread = engine().find("Unread")->transform();
        Transform& watched = engine().find("Watched")->transform();
        ChangeCount watcher;
        // Watching keeps the twin in the frame pass, which makes it the stepped reference for the
        // unread object.
        watched.setWatcher(&watcher);
        for (int f = 1; f <= 400; ++f) {
            // The scale is halved for frames 101 to 150 and the step below is doubled for frames
            // 61 to 90, so a clock that assumed an even pace would drift from the twin before
            // frame 149 is compared.
            if (f == 101) engine().time().timeScale = 0.5f;
            if (f == 151) engine().time().timeScale = 1.0f;
            if (f == 150 && c.at150) {
                // Applied to both objects before the step of frame 150, so any difference
                // afterwards comes from resting and not from the action.
                for (Transform* t : {&unread, &watched}) c.at150(*t->gameObject().getComponent<TweenAnimation>(), *t);
            }
            engine().step(f > 60 && f <= 90 ? 1.0f / 30.0f : 1.0f / 60.0f);
            // Exactly one loop rests, the unread one, even though its pose was read at frame 60.
            // This is checked before the comparison below reads the pose again.
            if (f == 149) {
                EXPECT_EQ(tweens().restingCount(), 1) << c.loop;
            }
            if (f == 60 || f == 149 || f == 151 || f == 400) {
                expectSamePose(unread, watched, c.loop + (" at frame " + std::to_string(f)));
            }
        }
        // 149 is the count of frames before the action; after it a paused or destroyed loop has no
        // more changes to report.
        EXPECT_GE(watcher.told, 149) << "the twin was stepped every frame: " << c.loop;
        // Cases without a reader get two empty lists here, since the map's operator[] creates
        // them. The assertion also keeps the index below in range for both lists.
        ASSERT_EQ(readInPass[&unread].size(), readInPass[&watched].size());
        for (std::size_t i = 0; i < readInPass[&unread].size(); ++i)
            EXPECT_TRUE(readInPass[&unread][i] == readInPass[&watched][i]) << "read in pass " << i;
        // The keys are addresses, which objects of the next case may reuse, so old readings must
        // go.
        readInPass.clear();
        // The transform holds a plain pointer to the watcher, which dies at the end of this
        // iteration.
        watched.setWatcher(nullptr);
    }
    EXPECT_EQ(Log::count(LogLevel::Error), 0);
}

// A watcher needs each change as it happens: one arriving at or below a resting loop's object
// puts the loop back in the frame pass, from the pose its clock gives.
TEST_F(TweenAnimationTest, AWatcherAtOrBelowARestingLoopPutsItBackInThePass) {
    const std::string object = R"({"name": "Spinner", "components": [{"type": "TweenAnimation", "loops": -1,
        "animationType": "LocalRotate", "endValue": [0, 360, 0], "relative": true, "duration": 1,
        "ease": "Linear"}], "children": [{"name": "Blade", "position": [1, 0, 0]}]})";
    for (const char* watchedName : {"Spinner", "Blade"}) {
        ASSERT_EQ(load(object), "");
        // The loop must already be resting when the watcher arrives; otherwise the return to the
        // pass would not be tested.
        frames(30);
        ASSERT_EQ(tweens().restingCount(), 1);
        Transform& spinner = engine().find("Spinner")->transform();
        Transform& watched = watchedName == std::string("Blade") ? *spinner.find("Blade") : spinner;
        ChangeCount watcher;
        watched.setWatcher(&watcher);
        EXPECT_EQ(tweens().restingCount(), 0) << watchedName;
        // Half a turn about +Y after 30 frames of a one-second turn.
        EXPECT_NEAR(std::abs(spinner.localRotation().y), 1.0f, 1e-5f) << watchedName;
        // One notice for each frame, and none for attaching the watcher or for catching up the
        // pose. Blade never moves locally: its watcher is told because its parent turns.
        frames(10);
        EXPECT_EQ(watcher.told, 10) << watchedName;
        watched.setWatcher(nullptr);
    }
}

TEST_F(TweenAnimationTest, BadValuesAreRefusedAtLoadNamingThePlace) {
    const std::pair<const char*, const char*> cases[] = {
        {R"("duration": -1)", "field \"duration\": duration must not be negative"},
        {R"("delay": -0.5)", "field \"delay\": delay must not be negative"},
        {R"("loops": -2)", "field \"loops\": loops must be -1 (for ever) or a count"},
    };
    for (const auto& [fields, problem] : cases) {
        const std::string error =
            load(std::string(R"({"name": "Coin", "components": [{"type": "TweenAnimation", )") + fields + "}]}");
        // A load that wrongly succeeds returns an empty string, in which neither search finds
        // anything, so the case fails.
        EXPECT_NE(error.find("object \"Coin\" component \"TweenAnimation\" " + std::string(problem)), std::string::npos)
            << error;
        EXPECT_NE(error.find("main.json: "), std::string::npos) << error;
    }
}

} // namespace
