/*
 * Checks which level a bounce scene picks from its saved counter. load() builds a scene with a
 * chosen number of level slots, stores the counter and loads it on a new engine; the tests then
 * read the chosen level number, the built level and the captured log. A counter within the slots
 * picks that level, one past the end falls back to a replay, and a scene without slots must stop
 * the engine.
 */
#include "game/variants/bounce_level_handler.h"
#include "tests/support/engine_fixture.h"

#include <fmt/format.h>

using namespace game;

namespace {

// The bounce scene with `count` level slots, one straight template each, and its saved counter.
class BounceLevelTest : public EngineTest {
protected:
    // Capture starts before the load, because the warnings and errors under test are logged while
    // the scene loads. With a count of 0 both JSON lists stay empty. The returned pointer belongs
    // to the scene and ends with the next load().
    BounceLevelHandler* load(int count, int saved) {
        engine_.reset();
        engine::Log::startCapture();
        std::string slots, holders;
        for (int n = 0; n < count; ++n) {
            assets.write(fmt::format("levels/B{}.json", n),
                         fmt::format(R"({{"name": "B{}", "children": [{{"name": "Curve",
              "components": [{{"type": "SplineComputer", "points": [{{"position": [0, 0, 0]}}, {{"position": [0, 0, -50]}}]}}]}}]}})",
                                     n));
            // The comma goes before each entry but the first, which keeps the list valid JSON for
            // any count.
            slots += fmt::format(R"({}{{"TrackData": "Levels/S{}", "trackFollower": "Follower"}})", n ? "," : "", n);
            holders += fmt::format(R"({}{{"name": "S{}", "active": false}})", n ? "," : "", n);
        }
        assets.write("build.json", R"({"scenes": [{"index": 3, "name": "Bounce", "file": "bounce"}]})");
        assets.write("bounce.json", R"({"objects": [
          {"name": "GameManagers", "components": [{"type": "GameManagers"}]},
          {"name": "RefrenceManager", "components": [{"type": "RefrenceManager", "spiderController": "Follower/Spider"}]},
          {"name": "Follower", "components": [{"type": "SplineFollower"}],
           "children": [{"name": "Spider", "components": [{"type": "SpiderController", "splineMove": "Follower"}]}]},
          {"name": "Levels", "children": [)" +
                                        holders +
                                        R"(]},
          {"name": "Loader", "components": [{"type": "BounceLevelHandler", "resourceLocation": "levels/B",
            "levels": [)" + slots + "]}]}]}");
        engine().prefs().setInt("Bounce", saved);
        engine().loadScene(3);
        return engine().find("Loader")->getComponent<BounceLevelHandler>();
    }
};

// Levels count from zero, so a saved 4 is already past the end of four levels. The expected replay
// range runs from 3 to the count minus 2: 3 to 8 for ten levels, and just 3 for five. With four
// levels that range would be empty, so the last level, 3, is replayed with a warning.
TEST_F(BounceLevelTest, PastTheLastLevelFewerThanFiveLevelsReplayTheLastWithADesignerWarning) {
    struct Case {
        int levels, saved, lowest, highest;
        bool warned;
    };
    for (const Case c : {Case{4, 4, 3, 3, true}, Case{4, 9, 3, 3, true}, Case{1, 1, 0, 0, true},
                         Case{4, 2, 2, 2, false}, Case{5, 7, 3, 3, false}, Case{10, 12, 3, 8, false}}) {
        const BounceLevelHandler* loader = load(c.levels, c.saved);
        const std::string what = fmt::format("{} levels, saved {}", c.levels, c.saved);
        // Stops the test before loadedLevel is dereferenced, as a refused scene may have none.
        ASSERT_FALSE(engine().quitRequested()) << what;
        // Bounds rather than one value, because the replay is a draw; the name check below ties
        // the built level to the number drawn.
        EXPECT_GE(loader->levelNo, c.lowest) << what;
        EXPECT_LE(loader->levelNo, c.highest) << what;
        EXPECT_EQ(loader->loadedLevel->name(), fmt::format("B{}", loader->levelNo)) << what;
        EXPECT_EQ(engine::Log::count(engine::LogLevel::Warning), c.warned ? 1 : 0) << what;
        if (c.warned) {
            EXPECT_TRUE(logged(engine::LogLevel::Warning,
                               fmt::format("BounceLevelHandler on \"Loader\": {} level(s) are too few for the replay "
                                           "draw past the last level (it needs 5); the last level is replayed",
                                           c.levels)))
                << what;
        }
        EXPECT_EQ(engine().prefs().getInt("Bounce"), c.saved) << what << ": the counter is left alone";
    }
}

TEST_F(BounceLevelTest, ABounceSceneWithoutLevelsIsRefused) {
    load(0, 0);
    EXPECT_TRUE(engine().quitRequested());
    EXPECT_EQ(engine().exitCode(), 2);
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 1);
}

} // namespace
