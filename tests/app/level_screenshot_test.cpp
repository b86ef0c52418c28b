// The level scene as a player first sees it, drawn by the spider program on a real OpenGL context
// (Mesa's software renderer under a virtual X display when no display is at hand): the sky, the
// track, the spider and the home panel each show in their own colours.
#include "tests/support/picture.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

namespace {

// The mean colour (0..1) of a rectangle of the picture, and how many of its pixels pass a test.
struct Region {
    glm::vec3 mean{0.0f};
    int count = 0;
};
template <class Keep>
Region regionOf(const Picture& p, int x0, int y0, int x1, int y1, Keep keep) {
    Region r;
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* px = p.at(x, y);
            r.mean += glm::vec3(px[0], px[1], px[2]) / 255.0f;
            ++n;
            r.count += keep(hsvOf(px));
        }
    r.mean /= static_cast<float>(n);
    return r;
}
Region regionOf(const Picture& p, int x0, int y0, int x1, int y1) {
    return regionOf(p, x0, y0, x1, y1, [](const Hsv&) { return true; });
}

TEST(LevelScreenshotTest, SkyTrackSpiderAndHomePanelShowInTheirOwnColours) {
    std::string wrapper, reason;
    if (!displayWrapper(wrapper, reason)) GTEST_SKIP() << reason;
    TempDir data, out;
    const std::string file = (out.path() / "level.png").string();
    ProgramRun run = runCommand(wrapper + "env LIBGL_ALWAYS_SOFTWARE=1 " + spiderProgram() + " --assets " +
                                SPIDER_SOURCE_DIR + "/assets --data-dir " + data.str() +
                                " --scene 1 --size 540x960 --screenshot " + file + " --at 1 2>/dev/null");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    Picture p;
    ASSERT_TRUE(readPng(file, p, reason)) << reason;
    ASSERT_EQ(p.width, 540);
    ASSERT_EQ(p.height, 960);

    // Where the home camera puts things on a 540 x 960 screen.
    const Region sky = regionOf(p, 0, 5, 540, 60);
    const Region track = regionOf(p, 150, 880, 400, 950);
    const Region spider = regionOf(p, 255, 465, 285, 495);
    const Region button = regionOf(
        p, 120, 745, 138, 815, [](const Hsv& h) { return h.saturation > 0.5f && hueDistance(h.hue, 15.0f) < 15.0f; });
    const Region title =
        regionOf(p, 40, 130, 500, 200, [](const Hsv& h) { return h.value > 0.95f && h.saturation < 0.1f; });

    EXPECT_GT(hsvOf(p.at(270, 20)).value, 0.6f) << "a bright sky";
    EXPECT_GT(hsvOf(p.at(270, 20)).hue, 180.0f) << "a blue sky";
    for (auto [a, b, what] : {std::tuple{sky, track, "sky and track"}, std::tuple{sky, spider, "sky and spider"},
                              std::tuple{track, spider, "track and spider"}})
        EXPECT_GT(glm::distance(a.mean, b.mean), 0.12f) << what << " look alike";
    const Region form = regionOf(
        p, 200, 400, 340, 510, [](const Hsv& h) { return h.saturation > 0.35f && hueDistance(h.hue, 95.0f) < 35.0f; });
    EXPECT_GT(form.count, 1000) << "the first growth form's leafy green";
    EXPECT_EQ(button.count, 18 * 70) << "the play button is orange";
    EXPECT_GT(title.count, 1000) << "the title's white letters";
}

// The autoplay player's hands work with --screenshot: by 4 s it has pressed play, so the picture
// is no longer the home panel an idle screen still shows.
TEST(LevelScreenshotTest, AutoplayTakesItsScreenshotToo) {
    std::string wrapper, reason;
    if (!displayWrapper(wrapper, reason)) GTEST_SKIP() << reason;
    TempDir data, playing, out;
    auto shot = [&](const std::string& name, const std::string& extra, const TempDir& folder) {
        const std::string file = (out.path() / name).string();
        ProgramRun run =
            runCommand(wrapper + "env LIBGL_ALWAYS_SOFTWARE=1 " + spiderProgram() + " --assets " + SPIDER_SOURCE_DIR +
                       "/assets --data-dir " + folder.str() + " --scene 1 --size 270x480 --screenshot " + file +
                       " --at 4 " + extra + " 2>/dev/null");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        Picture p;
        EXPECT_TRUE(readPng(file, p, reason)) << reason;
        return p;
    };
    const Picture idle = shot("idle.png", "", data);
    const Picture autoplay = shot("autoplay.png", "--autoplay", playing);
    ASSERT_FALSE(autoplay.rgb.empty());
    EXPECT_FALSE(idle.rgb == autoplay.rgb) << "the player pressed play";
}

} // namespace
