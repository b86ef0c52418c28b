/*
 * Checks how an end area picks its look from the saved "Track" number, and what its switches for
 * other code do. The fixture writes a scene with a chosen number of looks, saves the track number
 * and then loads, so each case shows which look that number turns on. The second test calls the
 * switches directly and reads the saved number and the active objects.
 */
#include "game/finish/end_point_updater.h"
#include "tests/support/engine_fixture.h"

#include <fmt/format.h>

using namespace game;

namespace {

// An end area with `looks` inactive end-track looks, two characters and the structure.
class EndPointUpdaterTest : public EngineTest {
protected:
    void load(int looks, int savedTrack) {
        std::string children, refs;
        for (int i = 0; i < looks; ++i) {
            // The looks start inactive, so any that is active afterwards was turned on by the
            // updater. The comma goes before every entry but the first, which keeps the list valid
            // for 0 looks too.
            children += fmt::format(R"({}{{"name": "Look{}", "active": false}})", i ? ", " : "", i);
            refs += fmt::format(R"({}"End/Look{}")", i ? ", " : "", i);
        }
        assets.write("build.json", R"({"scenes": [{"index": 0, "name": "Level", "file": "level"}]})");
        assets.write("level.json", fmt::format(R"({{"objects": [
          {{"name": "Ant"}}, {{"name": "Bee"}}, {{"name": "Structure"}},
          {{"name": "End", "components": [{{"type": "EndPointUpdater", "TrackVisual": [{}],
            "character": ["Ant", "Bee"], "endPointPrefeb": "Structure"}}], "children": [{}]}}]}})",
                                               refs, children));
        // The number has to be saved before the scene loads, as the updater picks its look from
        // it.
        engine().prefs().setInt("Track", savedTrack);
        engine().loadScene(0);
        frames(1);
    }
    // Returns every active look, so a case also fails if two are shown at once.
    std::vector<int> activeLooks(int looks) {
        std::vector<int> active;
        for (int i = 0; i < looks; ++i)
            if (engine().findIncludingInactive(fmt::format("Look{}", i))->activeSelf()) active.push_back(i);
        return active;
    }
};

TEST_F(EndPointUpdaterTest, TheSavedTrackPicksOneLookAndKeepsWithinTheList) {
    // Any track above 0 shows the second look: with three looks, 2 and 7 both give index 1 and the
    // third look stays off. A negative track gives index 0, and an empty list shows nothing and
    // logs no error.
    struct Case {
        int looks, track;
        std::vector<int> shown;
    } cases[] = {
        {3, 0, {0}},  {3, 1, {1}}, {3, 2, {1}}, {3, 7, {1}},
        {2, 0, {0}},  {2, 1, {1}}, {1, 0, {0}}, // the second look does not exist: the last one is shown
        {3, -4, {0}}, {0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} looks, Track {}", c.looks, c.track));
        engine_.reset();
        load(c.looks, c.track);
        EXPECT_EQ(activeLooks(c.looks), c.shown);
        EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0);
    }
}

TEST_F(EndPointUpdaterTest, BindableSwitchesSaveTheSecondLookAndHideTheArea) {
    load(3, 0);
    auto* updater = engine().find("End")->getComponent<EndPointUpdater>();
    updater->UpdateTrack();
    EXPECT_EQ(engine().prefs().getInt("Track"), 1);
    updater->DisableAllCharacter();
    EXPECT_EQ(engine().find("Ant"), nullptr);
    EXPECT_EQ(engine().find("Bee"), nullptr);
    // Hiding the characters leaves the structure alone; it has its own switch.
    EXPECT_NE(engine().find("Structure"), nullptr);
    updater->DisableEndPoint();
    EXPECT_EQ(engine().find("Structure"), nullptr);
}

} // namespace
