// Screenshots of the renderer fixture scene, taken by the spider program on a real OpenGL
// context (Mesa's software renderer under a virtual X display when no display is at hand).
#include "tests/support/picture.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string reason;
        if (!displayWrapper(wrapper, reason)) GTEST_SKIP() << reason;
        namespace fs = std::filesystem;
        fs::path source = fs::path(SPIDER_SOURCE_DIR) / "assets";
        assets.write("build.json", R"({"scenes": [{"index": 0, "name": "RenderTest", "file": "scenes/RenderTest"}]})");
        fs::create_symlink(source / "scenes", assets.path() / "scenes");
        fs::create_symlink(source / "templates", assets.path() / "templates");
        fs::create_symlink(source / "fonts", assets.path() / "fonts");
    }
    ProgramRun screenshot(const std::string& file, const std::string& extra = "") {
        std::string command = wrapper + "env LIBGL_ALWAYS_SOFTWARE=1 " + spiderProgram() + " --assets " + assets.str() +
                              " --data-dir " + data.str() + " --scene RenderTest --size 540x960 --screenshot " + file +
                              " " + extra + " 2>/dev/null";
        return runCommand(command);
    }
    Picture take(const std::string& name) {
        std::string file = (out.path() / name).string();
        ProgramRun run = screenshot(file, "--at 0.5");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        Picture picture;
        std::string error;
        EXPECT_TRUE(readPng(file, picture, error)) << error;
        return picture;
    }
    std::string wrapper;
    TempDir assets, data, out;
};

TEST_F(ScreenshotTest, TheRenderTestSceneShowsSkyTrackAndCreatures) {
    Picture p = take("render_test.png");
    ASSERT_EQ(p.width, 540);
    ASSERT_EQ(p.height, 960);

    // Sky: the top rows are the gradient's blue, brighter than the ground and track.
    for (int x = 0; x < p.width; x += 27) {
        Hsv sky = hsvOf(p.at(x, 10));
        EXPECT_NEAR(sky.hue, 215.0f, 15.0f) << "x " << x;
        EXPECT_GT(sky.value, 0.7f) << "x " << x;
    }
    // Track: the band fills the bottom middle in its muted purple, darker than the sky.
    int trackPixels = 0;
    for (int y = 860; y < 950; y += 5)
        for (int x = 200; x < 340; x += 5) {
            Hsv h = hsvOf(p.at(x, y));
            trackPixels += hueDistance(h.hue, 265.0f) < 15.0f && h.saturation > 0.2f && h.value < 0.7f;
        }
    EXPECT_GT(trackPixels, 18 * 28 * 9 / 10) << "track pixels at the bottom middle";

    // Creatures: their bodies' hues show up on the track between the horizon and the near end.
    const float creatureHues[] = {2, 33, 52, 89, 145, 172, 188, 225, 262, 291, 339};
    int found = 0;
    for (float hue : creatureHues) {
        int pixels = 0;
        for (int y = 240; y < 620; ++y)
            for (int x = 0; x < p.width; ++x) {
                Hsv h = hsvOf(p.at(x, y));
                pixels += h.saturation > 0.55f && h.value > 0.25f && hueDistance(h.hue, hue) < 6.0f;
            }
        found += pixels >= 20;
        if (pixels < 20) ADD_FAILURE() << "hardly any pixels of hue " << hue << " (" << pixels << ")";
    }
    EXPECT_EQ(found, 11);
    // Nothing saturated above the horizon: creatures are drawn where they stand, not smeared.
    int skyColoured = 0;
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < p.width; ++x) skyColoured += hsvOf(p.at(x, y)).saturation > 0.55f;
    EXPECT_EQ(skyColoured, 0);
}

TEST_F(ScreenshotTest, TheSameMomentGivesTheSamePicture) {
    Picture a = take("a.png");
    Picture b = take("b.png");
    ASSERT_FALSE(a.rgb.empty());
    EXPECT_TRUE(a.rgb == b.rgb) << "the fixed clock makes screenshots repeatable";
}

// The render test scene with the game's graphics settings: texture detail from the device's
// memory and the scene's shadow reach.
class GraphicsSettingsScreenshotTest : public ScreenshotTest {
protected:
    Picture takeWith(int megabytes, int shadowDistance) {
        std::ifstream file(std::string(SPIDER_SOURCE_DIR) + "/assets/scenes/RenderTest.json");
        std::stringstream scene;
        scene << file.rdbuf();
        std::string text = scene.str();
        const std::size_t objects = text.find('[') + 1;
        text.insert(objects, R"({"name": "Settings", "components": [{"type": "Optimization"},
            {"type": "ShadowSetting", "shadownDistance": )" +
                                 std::to_string(shadowDistance) + "}]},");
        assets.write("quality.json", text);
        assets.write("build.json", R"({"scenes": [{"index": 0, "name": "Quality", "file": "quality"}]})");
        const std::string name = std::to_string(megabytes) + "-" + std::to_string(shadowDistance) + ".png";
        const std::string shot = (out.path() / name).string();
        ProgramRun run =
            runCommand(wrapper + "env LIBGL_ALWAYS_SOFTWARE=1 " + spiderProgram() + " --assets " + assets.str() +
                       " --data-dir " + data.str() + " --scene Quality --size 540x960 --memory " +
                       std::to_string(megabytes) + " --screenshot " + shot + " --at 0.5 2>/dev/null");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        Picture picture;
        std::string error;
        EXPECT_TRUE(readPng(shot, picture, error)) << error;
        return picture;
    }
    // Brightness steps between neighbouring pixels of the track near the camera: its paving's detail.
    static long detailOf(const Picture& p) {
        long steps = 0;
        for (int y = 860; y < 950; ++y)
            for (int x = 200; x < 340; ++x) steps += std::abs(int(p.at(x + 1, y)[0]) - int(p.at(x, y)[0]));
        return steps;
    }
    // Pixels of the track's near half that are much darker than the sunlit track.
    static int shadowedOf(const Picture& p) {
        int dark = 0;
        for (int y = 480; y < 960; y += 2)
            for (int x = 0; x < p.width; x += 2) {
                Hsv h = hsvOf(p.at(x, y));
                dark += hueDistance(h.hue, 265.0f) < 25.0f && h.value < 0.3f;
            }
        return dark;
    }
};

TEST_F(GraphicsSettingsScreenshotTest, ASmallDeviceSeesLessTextureDetailAndShadowsFollowTheScenesReach) {
    Picture large = takeWith(16000, 60);
    Picture small = takeWith(1000, 60);
    Picture unshadowed = takeWith(16000, 0);
    ASSERT_FALSE(large.rgb.empty() || small.rgb.empty() || unshadowed.rgb.empty());
    EXPECT_GT(detailOf(large), 2 * detailOf(small)) << "the finest texture levels are left out on 1 GB";
    EXPECT_GT(shadowedOf(large), 10 * std::max(1, shadowedOf(unshadowed))) << "creatures cast shadows within reach";
    EXPECT_GT(shadowedOf(small), 10 * std::max(1, shadowedOf(unshadowed)));
}

// Without a sound card, the sound library's own diagnostics must not bury the game's one warning.
// The window opens its sound output before the first scene, so a scene that is not there ends the
// run right after.
TEST_F(ScreenshotTest, AWindowWithoutSoundSaysSoInTheGamesOwnLineOnly) {
    ProgramRun run = runCommand(wrapper + "env LIBGL_ALWAYS_SOFTWARE=1 " + spiderProgram() + " --assets " +
                                assets.str() + " --data-dir " + data.str() + " --scene Nowhere --size 270x480 2>&1");
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_EQ(run.output.find("ALSA lib"), std::string::npos) << run.output;
}

TEST_F(ScreenshotTest, AFileThatCannotBeWrittenFailsWithOneLine) {
    ProgramRun run = screenshot((out.path() / "missing" / "shot.png").string(), "--at 0");
    EXPECT_EQ(run.exitCode, 2) << "a bad argument";
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    EXPECT_EQ(run.output.rfind("error: cannot write ", 0), 0u) << run.output;
    EXPECT_FALSE(std::filesystem::exists(out.path() / "missing"));
}

// In a window, --frames and --seconds end the run as they do headless (timeout: were they ignored,
// the window would play on until killed).
TEST_F(ScreenshotTest, AWindowedRunEndsAfterItsFramesOrSeconds) {
    for (const char* limit : {"--frames 3", "--seconds 0.1"}) {
        ProgramRun run = runCommand(wrapper + "env LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy timeout 120 " +
                                    spiderProgram() + " --assets " + assets.str() + " --data-dir " + data.str() +
                                    " --scene RenderTest --size 540x960 " + limit + " 2>/dev/null");
        EXPECT_EQ(run.exitCode, 0) << limit << ": " << run.output;
    }
}

} // namespace
