/*
 * Builds a small level scene from generated JSON, loads it, and checks which slot was chosen, what
 * was put in place for it, and which mistakes stop the load. A test sets the saved number and the
 * fixture's fields first and then calls load, which writes the templates and the scene before
 * loading them. Templates, slots and track points all derive from one index n, so an expected
 * value such as x = 7 or fog end 107 points back to its slot. The refusal tests read the exit code
 * and the captured log as well as the handler.
 */
#include "game/core/game_managers.h"
#include "game/level/level_handler.h"
#include "game/level/level_objects_placer.h"
#include "platform/render_settings.h"
#include "platform/spline.h"
#include "tests/support/engine_fixture.h"

#include <fmt/format.h>

#include <set>

using namespace game;

namespace {

// Searches all captured errors as one text, so a match does not tell which line held it; the
// refusal tests built on load also count the error lines.
bool errorMentions(const std::string& text) { return capturedErrors().find(text) != std::string::npos; }

// A runner scene with `slots` level slots and one template per slot; template n's track starts
// at x = n and its end marker stands at (n, 0, -40) turned by n degrees.
class LevelHandlerTest : public EngineTest {
protected:
    // Maps scene index 1 to level.json, which must be written before loadScene(1) is called.
    void SetUp() override {
        EngineTest::SetUp();
        assets.write("build.json", R"({"scenes": [{"index": 1, "name": "Level", "file": "level"}]})");
    }
    // Doubled braces are literal JSON braces for fmt, {0} is n and {1} the track's points. With n
    // = 7 this writes levels/L7.json, holding a level named L7.
    void writeLevels(int templates) {
        for (int n = 0; n < templates; ++n)
            assets.write(fmt::format("levels/L{}.json", n), fmt::format(R"({{"name": "L{0}",
              "components": [{{"type": "LevelObjectsPlacer", "endPointLocation": "End"}}],
              "children": [{{"name": "Curve", "components": [{{"type": "SplineComputer", "points": [{1}]}}]}},
                {{"name": "End", "position": [{0}, 0, -40], "rotation": [0, {0}, 0]}}]}})",
                                                                        n, trackPoints(n)));
    }
    // Point i lies at z = -50 * i, so the default two points make a track 50 units long, one point
    // has no length and zero points give an empty list.
    std::string trackPoints(int n) const {
        std::string points;
        for (int i = 0; i < pointsPerTrack; ++i)
            points += fmt::format(R"({}{{"position": [{}, 0, {}]}})", i ? "," : "", n, i == 1 ? -50 : -50 * i);
        return points;
    }
    // The index is pasted behind "0.", so slot 7 gets red 0.7 but slot 10 gets 0.10, the same as
    // slot 1. Colours tell slots apart safely below 10; the fog distances n and 100 + n differ for
    // each slot.
    std::string slot(int n, const std::string& follower = "Follower") {
        return fmt::format(R"({{"TrackData": "Levels/Slot{0}", "trackFollower": "{1}", "fogColor": [0.{0}, 0.5, 0.5, 1],
          "skyboxMaterial": {{"top": [0, 0, 0.{0}, 1]}}, "fogStartValue": {0}, "fogEndValue": {2}}})",
                           n, follower, 100 + n);
    }
    // Loads the scene; false when it was refused.
    bool load(int slots, const std::string& handlerExtra = "", int templates = -1,
              const std::string& follower = "Follower") {
        // A negative count means one template per slot. With 6 slots and 5 templates the files L0
        // to L4 exist and slot 5 has none.
        writeLevels(templates < 0 ? slots : templates);
        std::string list, holders;
        for (int n = 0; n < slots; ++n) {
            // The follower passed in goes to the last slot alone, so with 5 slots the error has to
            // name slot 4.
            list += (n ? "," : "") + slot(n, n == slots - 1 ? follower : "Follower");
            // Holders start inactive, so an active one after the load was switched on by the
            // handler.
            holders += fmt::format(R"({}{{"name": "Slot{}", "active": false}})", n ? "," : "", n);
        }
        // The starting track lies at x = -9, away from the templates' tracks at x = 0 and up, so a
        // spider found at x = n must have changed tracks. The controller reference is null without
        // spiders, since its path would lead nowhere. handlerExtra follows the levels array and so
        // must begin with a comma.
        assets.write("level.json", R"({"objects": [
          {"name": "GameManagers", "components": [{"type": "GameManagers"}]},
          {"name": "RefrenceManager", "components": [{"type": "RefrenceManager", "spiderController": )" +
                                       std::string(spiders > 0 ? R"("Follower/Spider")" : "null") + R"(}]},
          {"name": "Track", "components": [{"type": "SplineComputer", "points": [{"position": [-9, 0, 0]}, {"position": [-9, 0, -9]}]}]},
          {"name": "Other", "components": [{"type": "SplineFollower", "spline": "Track"}]},
          {"name": "Follower", "components": [{"type": "SplineFollower", "spline": "Track"}],
           "children": [)" + spiderObjects() +
                                       R"(]},
          {"name": "Levels", "children": [)" +
                                       holders + R"(]},
          {"name": "EndPoint"},
          {"name": "LevelHandler", "components": [{"type": "LevelHandler", "resourceLocation": "levels/L",
            "endPointPrefeb": "EndPoint", "levels": [)" +
                                       list + "]" + handlerExtra + "}]}]}");
        engine().loadScene(1);
        engine::GameObject* object = engine().find("LevelHandler");
        // A refused load can still leave the handler in the scene, so a found handler is not proof
        // of success; the quit request has to be checked too. The refusal tests use that handler
        // to see that no level was loaded.
        handler = object ? object->getComponent<LevelHandler>() : nullptr;
        return handler && !engine().quitRequested();
    }
    // Each spider gets the same name under the same parent, which is why the error for two spiders
    // prints one path twice.
    std::string spiderObjects() const {
        std::string out;
        for (int i = 0; i < spiders; ++i)
            out += std::string(i ? "," : "") + R"({"name": "Spider", "components": [{"type": "SpiderController",
              "splineMove": "Follower"}]})";
        return out;
    }
    // Both counts are read while load writes its files, so a change after load has no effect on
    // the scene.
    int spiders = 1;
    int pointsPerTrack = 2;
    engine::SplineFollower& follower() { return *engine().find("Follower")->getComponent<engine::SplineFollower>(); }
    int savedLevel() { return engine().prefs().getInt("Level"); }
    LevelHandler* handler = nullptr;
};

TEST_F(LevelHandlerTest, TheSavedLevelPicksItsSlotTemplateTrackEndPointAndEnvironment) {
    engine().prefs().setInt("Level", 7);
    ASSERT_TRUE(load(20)) << capturedErrors();
    EXPECT_EQ(handler->levelNo, 7);
    ASSERT_TRUE(handler->loadedLevel);
    EXPECT_EQ(handler->loadedLevel->name(), "L7");
    // The lookup must include inactive objects, because Slot6 is expected to stay switched off.
    engine::GameObject* holder = engine().findIncludingInactive("Slot7");
    EXPECT_TRUE(holder->activeSelf());
    EXPECT_FALSE(engine().findIncludingInactive("Slot6")->activeSelf());
    EXPECT_EQ(handler->loadedLevel->transform().parent(), &holder->transform());
    ASSERT_TRUE(follower().spline);
    EXPECT_EQ(follower().spline->gameObject().name(), "Curve");
    // The follower must ride the very spline recorded in the slot of the levels list, not merely
    // one with the same name.
    EXPECT_EQ(follower().spline.get(), handler->levels[7].trackSpline.get());
    EXPECT_FALSE(handler->currentLevel.trackSpline) << "the copy was taken before the template was loaded";
    frames(1);
    EXPECT_NEAR(engine().find("Follower/Spider")->transform().position().x, 7.0f, 1e-4) << "riding the new track";

    const engine::Transform& end = engine().find("EndPoint")->transform();
    EXPECT_NEAR(glm::distance(end.position(), glm::vec3(7, 0, -40)), 0.0f, 1e-4);
    EXPECT_NEAR(end.eulerAngles().y, 7.0f, 1e-3);

    // Slot 7's values, as slot() writes them: red 0.7, sky blue 0.7 and fog from 7 to 107.
    const engine::RenderSettingsValues& look = engine::renderSettings().values();
    EXPECT_TRUE(look.fog);
    EXPECT_EQ(look.fogColor, (engine::Color{0.7f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(look.sky.top, (engine::Color{0, 0, 0.7f, 1}));
    EXPECT_EQ(look.fogStartDistance, 7.0f);
    EXPECT_EQ(look.fogEndDistance, 107.0f);
}

TEST_F(LevelHandlerTest, PastTheLastSlotEveryDrawLiesFromThreeToTheSecondLastAndTheKeyStays) {
    std::set<int> drawn;
    // With slots 0 to 19, the number 20 is the first one past the end. The 600 draws share 16
    // possible results (3 to 18), so evenly spread draws would practically never miss one.
    for (int saved : {20, 21, 500})
        for (int i = 0; i < 200; ++i) drawn.insert(LevelHandler::ChooseLevel(saved, 20, engine().random()));
    EXPECT_EQ(*drawn.begin(), 3);
    EXPECT_EQ(*drawn.rbegin(), 18) << "the last slot is never drawn";
    EXPECT_EQ(drawn.size(), 16u);
    // 19 is still a valid index and is returned unchanged, so the last slot is reached by its
    // saved number though never by a draw.
    EXPECT_EQ(LevelHandler::ChooseLevel(19, 20, engine().random()), 19);
    EXPECT_EQ(LevelHandler::ChooseLevel(-4, 20, engine().random()), 0) << "a damaged negative number reads as 0";

    engine().prefs().setInt("Level", 20);
    ASSERT_TRUE(load(20));
    EXPECT_GE(handler->levelNo, 3);
    EXPECT_LE(handler->levelNo, 18);
    EXPECT_EQ(handler->loadedLevel->name(), "L" + std::to_string(handler->levelNo));
    // The drawn slot must not be written back: that would turn a saved 20 into something from 3 to
    // 18 and lose the player's progress.
    EXPECT_EQ(savedLevel(), 20);
}

TEST_F(LevelHandlerTest, TheTestSwitchOverridesTheSavedNumberAndACompleteStillAdvancesIt) {
    engine().prefs().setInt("Level", 2);
    // The switch and the saved number differ on purpose, 5 against 2, so the loaded level shows
    // which one was used.
    ASSERT_TRUE(load(6, R"(, "isTesting": true, "testCount": 5)"));
    EXPECT_EQ(handler->levelNo, 5);
    EXPECT_EQ(handler->loadedLevel->name(), "L5");
    GameManagers::changeGameState(GameState::Complete);
    // Completing adds one to the saved 2, not to the played 5, so a test run moves progress on by
    // a single level.
    EXPECT_EQ(savedLevel(), 3);
    GameManagers::changeGameState(GameState::Complete);
    GameManagers::changeGameState(GameState::Fail);
    EXPECT_EQ(savedLevel(), 3) << "a scene's run ends once";
}

TEST_F(LevelHandlerTest, PortalExitPutsBackTheCurrentSlotsFogAndSky) {
    engine().prefs().setInt("Level", 3);
    ASSERT_TRUE(load(5));
    // Taken after the load, so it holds slot 3's look, with fog from 3 to 103. The three setters
    // below then change colour, sky and distances, and the comparison fails if PortalExit leaves
    // one of them changed.
    const engine::RenderSettingsValues before = engine::renderSettings().values();
    engine::renderSettings().setFogColor({1, 0, 0, 1});
    engine::renderSettings().setSky({});
    engine::renderSettings().setFogDistances(1, 2);
    handler->PortalExit();
    EXPECT_EQ(engine::renderSettings().values(), before);
}

TEST_F(LevelHandlerTest, BrokenSlotsAreRefusedWithOneErrorLineAndNothingLoaded) {
    struct Case {
        const char* what;
        int slots, templates;
        const char* follower;
        const char* problem;
    };
    // Each case breaks one rule and keeps the others: too few slots, 6 slots with 5 templates, and
    // a last slot naming a follower that exists but does not carry the spider.
    for (const Case& c : {Case{"four slots", 4, 4, "Follower", "needs at least 5 level slots"},
                          Case{"a missing template", 6, 5, "Follower", "slot 5 has no level template \"levels/L5\""},
                          Case{"another follower", 5, 5, "Other",
                               "slot 4's trackFollower is not the spider controller's splineMove"}}) {
        // A fresh engine and a new capture keep the exit code and error count of one case out of
        // the next.
        engine_.reset();
        engine::Log::startCapture();
        EXPECT_FALSE(load(c.slots, "", c.templates, c.follower)) << c.what;
        EXPECT_EQ(engine().exitCode(), 2) << c.what;
        EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 1) << c.what << "\n" << capturedErrors();
        EXPECT_TRUE(errorMentions(c.problem)) << c.what << "\n" << capturedErrors();
        EXPECT_TRUE(errorMentions("component \"LevelHandler\" field \"levels\"")) << c.what;
        // load returned false because of the quit request, not because the handler was missing;
        // without this check the next line could use a null pointer.
        ASSERT_NE(handler, nullptr) << capturedErrors();
        EXPECT_FALSE(handler->loadedLevel) << c.what;
    }
}

// Mistakes that mean the level can never be played end the load with one designer error line.
TEST_F(LevelHandlerTest, ALevelThatCanNeverPlayIsRefusedAtLoad) {
    struct Case {
        int spiders, points;
        const char* problem;
    };
    // Spider count and track points vary one at a time from the valid pair 1 and 2. One point and
    // zero points are separate cases because the message reports the number found.
    for (const Case& c : {Case{0, 2, "component \"LevelHandler\" field \"levels\": the scene has no spider"},
                          Case{2, 2,
                               "the scene has 2 spiders (SpiderController on \"Follower/Spider\" and "
                               "\"Follower/Spider\"); a run steers one"},
                          Case{1, 1,
                               "component \"SplineComputer\" field \"points\": a track needs at least two "
                               "points apart for the spider to move, found 1 point(s) 0 units long"},
                          Case{1, 0, "found 0 point(s)"}}) {
        engine_.reset();
        engine::Log::startCapture();
        // These fields must be set before load, which builds the scene and the templates from
        // them.
        spiders = c.spiders;
        pointsPerTrack = c.points;
        EXPECT_FALSE(load(5)) << c.problem;
        EXPECT_EQ(engine().exitCode(), 2) << c.problem;
        EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 1) << capturedErrors();
        EXPECT_TRUE(errorMentions(c.problem)) << c.problem << "\n" << capturedErrors();
    }
}

TEST_F(LevelHandlerTest, FogThatEndsBeforeItStartsIsRefusedAtLoad) {
    writeLevels(1);
    // Written by hand because slot() puts the fog end 100 above its start and so cannot produce
    // the reversed range 50..20.
    assets.write("level.json", R"({"objects": [{"name": "LevelHandler", "components": [{"type": "LevelHandler",
      "levels": [{"fogStartValue": 50, "fogEndValue": 20}]}]}]})");
    engine().loadScene(1);
    EXPECT_EQ(engine().exitCode(), 2);
    EXPECT_TRUE(
        errorMentions("field \"levels[0]\": fogStartValue must be 0 or more and fogEndValue above it, found 50..20"))
        << capturedErrors();
}

} // namespace
