// Screenshots of the renderer fixture scene, taken by the spider program on a real OpenGL
// context (Mesa's software renderer under a virtual X display when no display is at hand).
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <png.h>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace {

// The test program is not linked with libpng, so the system's copy is opened at run time.
struct PngReader {
    decltype(&png_image_begin_read_from_file) begin = nullptr;
    decltype(&png_image_finish_read) finish = nullptr;
    decltype(&png_image_free) release = nullptr;
    PngReader() {
        void* lib = dlopen("libpng16.so.16", RTLD_NOW | RTLD_LOCAL);
        if (!lib) return;
        begin = reinterpret_cast<decltype(begin)>(dlsym(lib, "png_image_begin_read_from_file"));
        finish = reinterpret_cast<decltype(finish)>(dlsym(lib, "png_image_finish_read"));
        release = reinterpret_cast<decltype(release)>(dlsym(lib, "png_image_free"));
    }
};

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
    const std::uint8_t* at(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }
};

bool readPng(const std::string& file, Picture& picture, std::string& error) {
    static const PngReader png;
    if (!png.begin || !png.finish || !png.release) {
        error = "libpng16.so.16 cannot be opened";
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png.begin(&image, file.c_str())) {
        error = image.message;
        return false;
    }
    image.format = PNG_FORMAT_RGB;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png.finish(&image, nullptr, picture.rgb.data(), 0, nullptr)) {
        error = image.message;
        png.release(&image);
        return false;
    }
    return true;
}

struct Hsv {
    float hue, saturation, value; // degrees, 0..1, 0..1
};

Hsv hsvOf(const std::uint8_t* p) {
    float r = p[0] / 255.0f, g = p[1] / 255.0f, b = p[2] / 255.0f;
    float hi = std::max({r, g, b}), lo = std::min({r, g, b}), span = hi - lo;
    float hue = 0.0f;
    if (span > 0.0f) {
        if (hi == r) hue = 60.0f * std::fmod((g - b) / span + 6.0f, 6.0f);
        else if (hi == g) hue = 60.0f * ((b - r) / span + 2.0f);
        else hue = 60.0f * ((r - g) / span + 4.0f);
    }
    return {hue, hi > 0.0f ? span / hi : 0.0f, hi};
}

float hueDistance(float a, float b) {
    float d = std::fabs(a - b);
    return std::min(d, 360.0f - d);
}

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (spiderProgram().empty()) GTEST_SKIP() << "SPIDER_EXE is not set (run through ctest)";
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) {
            if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
                GTEST_SKIP() << "no display and no xvfb-run to make one";
            wrapper = "xvfb-run -a ";
        }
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
        ProgramRun run;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return run;
        char buffer[4096];
        std::size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
        int status = pclose(pipe);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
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

TEST_F(ScreenshotTest, AFileThatCannotBeWrittenFailsWithOneLine) {
    ProgramRun run = screenshot((out.path() / "missing" / "shot.png").string(), "--at 0");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    EXPECT_EQ(run.output.rfind("error: cannot write ", 0), 0u) << run.output;
    EXPECT_FALSE(std::filesystem::exists(out.path() / "missing"));
}

} // namespace
