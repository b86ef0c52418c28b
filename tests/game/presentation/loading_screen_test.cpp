/*
 * Loads a two-scene build whose startup bar carries a loading screen and a splash screen, then
 * steps a chosen number of frames and reads the bar's fill and the active scene. The counts sit
 * just before and just after each expected change, so a timing shift of a few frames shows up.
 */
#include "game/presentation/loading_screen.h"
#include "game/presentation/splash_screen.h"
#include "tests/support/engine_fixture.h"

using namespace game;

namespace {

class LoadingScreenTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        assets.write("build.json", R"({"scenes": [{"index": 0, "name": "Startup", "file": "startup"},
            {"index": 1, "name": "Level", "file": "level"}]})");
        assets.write("level.json", R"({"objects": [{"name": "Ground"}]})");
        assets.write("startup.json", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
            "children": [{"name": "Bar", "components": [{"type": "Image", "fillMethod": "Horizontal"},
              {"type": "LodingScreen", "sceneToLoad": 1, "LoadingScreen": "Canvas/Bar"},
              {"type": "SplashScreen", "Loading": "Canvas/Bar", "minTimeToComplete": 5}]}]}]})");
        engine().loadScene(0);
    }
    float bar() { return engine().find("Bar")->getComponent<engine::Image>()->fillAmount(); }
};

// At 30 fps the bar passes 0.85 at frame 128 (0.853 after 4.27 s) and holds there until 5 s.
TEST_F(LoadingScreenTest, TheBarStopsAtEightyFivePercentUntilTheMinimumTimeThenShowsFullForASecond) {
    const float frame = 1.0f / 30.0f;
    // 127 frames are 4.23 s, and 127/150 is 0.847, the last fill below the 0.85 stop.
    frames(127, frame);
    EXPECT_LT(bar(), 0.85f);
    frames(1, frame);
    EXPECT_NEAR(bar(), 128.0f / 150.0f, 1e-4);
    frames(21, frame); // 4.97 s
    EXPECT_NEAR(bar(), 128.0f / 150.0f, 1e-4);
    frames(4, frame); // past 5 s and the load is ready at once
    EXPECT_EQ(bar(), 1.0f);
    EXPECT_EQ(engine().activeScene().name(), "Startup") << "the full bar shows for 1 s";
    // 153 frames had run when the bar read full; 28 more make 181 (6.03 s) with Startup still
    // active, and 187 (6.23 s) is past the switch.
    frames(28, frame);
    EXPECT_EQ(engine().activeScene().name(), "Startup");
    frames(6, frame);
    EXPECT_EQ(engine().activeScene().name(), "Level");
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0);
}

TEST_F(LoadingScreenTest, TheSplashScreenFillsAndMarksItselfDone) {
    auto* splash = engine().find("Bar")->getComponent<SplashScreen>();
    // With the loading screen off, the splash screen alone drives the bar, and no scene change
    // replaces the object that splash points to.
    engine().find("Bar")->getComponent<LoadingScreen>()->setEnabled(false);
    frames(301);
    EXPECT_FALSE(splash->DoneLoading);
    frames(62);
    EXPECT_TRUE(splash->DoneLoading);
    EXPECT_EQ(bar(), 1.0f);
}

} // namespace
