// Every text and badge of the level scene reads against what is behind it: each panel, and a run
// on every sky, drawn by the spider program on a real OpenGL context (Mesa's software renderer
// under a virtual display when there is none), with the program's list of where it drew its
// texts. A text's letters are the pixels of its own colour inside its box, with their smoothed
// edge; what is behind them is the band two pixels out from the letters: an outline where the
// text has one, else the panel, sky or track. The contrast of the two, as the accessibility
// guidelines count it, must be 4.5:1 or more for nine in ten pixels of that band.
#include "tests/support/picture.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

float linear(float c) { return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float luminance(glm::vec3 c) { return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b); }
float contrast(float a, float b) { return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f); }

struct Box {
    glm::vec2 min, max;
    glm::vec4 color, outline;
    std::string kind, text;
};

std::vector<Box> readBoxes(const std::string& file) {
    std::vector<Box> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        Box b;
        words >> b.min.x >> b.min.y >> b.max.x >> b.max.y >> b.color.r >> b.color.g >> b.color.b >> b.color.a >>
            b.outline.r >> b.outline.g >> b.outline.b >> b.outline.a >> b.kind;
        std::getline(words >> std::ws, b.text);
        if (words.fail() && b.kind.empty()) continue;
        out.push_back(b);
    }
    return out;
}

// Smaller than this a badge is a speck far down the track, inside the fog, not yet read.
constexpr float smallestReadHeight = 12.0f;

struct Measure {
    int letters = 0, behind = 0;
    int background = 0; // pixels of the letters' colour in a patch that runs out of the box
    float ratio = 0.0f; // the tenth-lowest percent of the band's contrasts
};

Measure measure(const Picture& p, const Box& b) {
    const int pad = 4;
    const int x0 = std::max(0, static_cast<int>(std::floor(b.min.x)) - pad);
    const int y0 = std::max(0, static_cast<int>(std::floor(b.min.y)) - pad);
    const int x1 = std::min(p.width, static_cast<int>(std::ceil(b.max.x)) + pad);
    const int y1 = std::min(p.height, static_cast<int>(std::ceil(b.max.y)) + pad);
    Measure m;
    if (x1 <= x0 || y1 <= y0) return m;
    const int w = x1 - x0, h = y1 - y0;
    const glm::vec3 ink = glm::vec3(b.color) * 255.0f, ring = glm::vec3(b.outline) * 255.0f;
    auto far = [](glm::vec3 a, glm::vec3 c) {
        return std::max({std::abs(a.r - c.r), std::abs(a.g - c.g), std::abs(a.b - c.b)});
    };
    // A pixel of a letter's smoothed edge, next to the letter, mixes the letter's colour with its
    // outline's; one mixed nearer the letter is the letter's own, not what is behind it.
    auto edgeOfLetter = [&](glm::vec3 c) {
        if (b.outline.a < 0.99f) return false;
        const glm::vec3 along = ring - ink;
        const float t = glm::clamp(glm::dot(c - ink, along) / glm::dot(along, along), 0.0f, 1.0f);
        return t < 0.6f && far(c, ink + along * t) <= 24.0f;
    };
    std::vector<int> near(static_cast<std::size_t>(w * h), 99); // Chebyshev distance to a letter pixel
    auto at = [&](int x, int y) -> int& { return near[static_cast<std::size_t>((y - y0) * w + (x - x0))]; };
    std::vector<char> own(near.size(), 0); // of the letter's own colour, not its edge
    auto isOwn = [&](int x, int y) { return own[static_cast<std::size_t>((y - y0) * w + (x - x0))] != 0; };
    auto colourAt = [&](int x, int y) {
        const std::uint8_t* px = p.at(x, y);
        return glm::vec3(px[0], px[1], px[2]);
    };
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (far(colourAt(x, y), ink) <= 24.0f) {
                own[static_cast<std::size_t>((y - y0) * w + (x - x0))] = 1;
                at(x, y) = 0;
            }
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            if (isOwn(x, y) || !edgeOfLetter(colourAt(x, y))) continue;
            bool touches = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    touches = touches || (nx >= x0 && ny >= y0 && nx < x1 && ny < y1 && isOwn(nx, ny));
                }
            if (touches) at(x, y) = 0;
        }
    // The box holds the letters and their outline with room to spare, so a patch of the letters'
    // colour that runs out of it is the background (a pale sky behind white letters), not a letter.
    std::vector<std::pair<int, int>> todo;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if ((x == x0 || y == y0 || x == x1 - 1 || y == y1 - 1) && at(x, y) == 0) {
                at(x, y) = 99;
                todo.emplace_back(x, y);
            }
    while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        m.background += isOwn(x, y);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (nx >= x0 && ny >= y0 && nx < x1 && ny < y1 && at(nx, ny) == 0) {
                    at(nx, ny) = 99;
                    todo.emplace_back(nx, ny);
                }
            }
    }
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) m.letters += at(x, y) == 0 && isOwn(x, y);
    for (int pass = 1; pass <= 2; ++pass)
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                if (at(x, y) < pass) continue;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx >= x0 && ny >= y0 && nx < x1 && ny < y1 && at(nx, ny) == pass - 1) at(x, y) = pass;
                    }
            }
    const float inkLuminance = luminance(glm::vec3(b.color));
    std::vector<float> ratios;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (at(x, y) == 2) {
                const std::uint8_t* px = p.at(x, y);
                ratios.push_back(contrast(inkLuminance, luminance(glm::vec3(px[0], px[1], px[2]) / 255.0f)));
            }
    m.behind = static_cast<int>(ratios.size());
    if (ratios.empty()) return m;
    std::nth_element(ratios.begin(), ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 10), ratios.end());
    m.ratio = ratios[ratios.size() / 10];
    return m;
}

struct Shot {
    const char* name;
    const char* arguments; // after the common ones
    double at;
    int texts; // at least this many texts are measured
};

// Names the picture in test listings.
void PrintTo(const Shot& shot, std::ostream* out) { *out << shot.name; }

class ContrastTest : public ::testing::TestWithParam<Shot> {};

TEST_P(ContrastTest, EveryTextAndBadgeReadsAgainstWhatIsBehindIt) {
    const Shot& shot = GetParam();
    std::string wrapper, reason;
    if (!displayWrapper(wrapper, reason)) GTEST_SKIP() << reason;
    TempDir data, out;
    const std::string picture = (out.path() / "shot.png").string(), boxes = (out.path() / "texts.txt").string();
    const std::string input = std::string(SPIDER_SOURCE_DIR) + "/docs/";
    std::string arguments = shot.arguments;
    for (std::size_t i; (i = arguments.find("DOCS/")) != std::string::npos;) arguments.replace(i, 5, input);
    ProgramRun run =
        runCommand(wrapper + "env LIBGL_ALWAYS_SOFTWARE=1 " + spiderProgram() + " --assets " + SPIDER_SOURCE_DIR +
                   "/assets --data-dir " + data.str() + " --size 540x960 " + arguments + " --screenshot " + picture +
                   " --at " + std::to_string(shot.at) + " --text-boxes " + boxes + " 2>/dev/null");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    Picture p;
    ASSERT_TRUE(readPng(picture, p, reason)) << reason;
    int measured = 0;
    for (const Box& b : readBoxes(boxes)) {
        if (b.text.empty() || b.color.a < 0.99f || b.max.y - b.min.y < smallestReadHeight) continue;
        const Measure m = measure(p, b);
        SCOPED_TRACE(b.kind + " text \"" + b.text + "\" at " + std::to_string(static_cast<int>(b.min.x)) + "," +
                     std::to_string(static_cast<int>(b.min.y)));
        // Letters hidden behind the world (a badge behind a creature) are not seen; letters that
        // melt into a background of their own colour cannot be read.
        if (m.letters < 12) {
            EXPECT_LT(m.background, 12) << "the letters run into a background of their own colour";
            continue;
        }
        ASSERT_GE(m.behind, 12) << "nothing behind the letters to measure";
        EXPECT_GE(m.ratio, 4.5f);
        ++measured;
    }
    EXPECT_GE(measured, shot.texts) << "the picture's texts were found and measured";
}

// The level scene's panels, free play's, and a run on each of the eight skies of its levels 1 to 8 (the
// later levels repeat them; the fourth is taken on level 20, which wears it unchanged), four seconds after play; a race
// and a shooting level, each under way and on its complete panel (the race's when the third racer is in, the shooting
// level's once the boss falls to the thrown stones), and the shooting level's fail panel after running into a target.
const Shot shots[] = {
    {"Home", "--scene 1", 1.0, 8},
    {"Settings", "--scene 1 --input DOCS/settings.txt", 1.5, 7},
    {"Complete",
     "--scene 1 --input DOCS/play.txt --pref CharacterUpgradegrabSpeedData=1 --pref "
     "CharacterUpgradeCharcterUpGradeCount=20",
     59.0, 10},
    {"Fail", "--scene 1 --pref Level=3 --input DOCS/play.txt", 41.0, 8},
    {"FreePlay",
     "--scene 1 --input DOCS/freeplay.txt --pref CharacterUpgradegrabSpeedData=1 --pref "
     "CharacterUpgradeCharcterUpGradeCount=20",
     65.0, 3},
    {"Sky1", "--scene 1 --pref Level=0 --input DOCS/tap-play.txt", 4.5, 4},
    {"Sky2", "--scene 1 --pref Level=1 --input DOCS/tap-play.txt", 4.5, 4},
    {"Sky3", "--scene 1 --pref Level=2 --input DOCS/tap-play.txt", 4.5, 4},
    {"Sky4", "--scene 1 --pref Level=19 --input DOCS/tap-play.txt", 4.5, 4},
    {"Sky5", "--scene 1 --pref Level=4 --input DOCS/tap-play.txt", 4.5, 4},
    {"Sky6", "--scene 1 --pref Level=5 --input DOCS/tap-play.txt", 4.5, 4},
    {"Sky7", "--scene 1 --pref Level=6 --input DOCS/tap-play.txt", 4.5, 4},
    {"Sky8", "--scene 1 --pref Level=7 --input DOCS/tap-play.txt", 4.5, 4},
    {"Race", "--scene 2 --input DOCS/tap-play.txt", 3.5, 8},
    {"RaceEnd", "--scene 2 --input DOCS/tap-play.txt", 45.0, 10},
    {"Shooting", "--scene 3 --input DOCS/tap-play.txt", 7.0, 5},
    {"ShootingEnd", "--scene 3 --input DOCS/shoot.txt", 44.0, 10},
    {"ShootingFail", "--scene 3 --input DOCS/shoot-fail.txt", 7.0, 8},
};

INSTANTIATE_TEST_SUITE_P(Scenes, ContrastTest, ::testing::ValuesIn(shots),
                         [](const ::testing::TestParamInfo<Shot>& info) { return std::string(info.param.name); });

} // namespace
