// The designers' map of a runner level: drawn from above by the spider program.
#include "tests/support/picture.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

namespace {

using Rgb = std::array<int, 3>;

// The map's own colours: level 1 and level 30 of the key, food, hazards, the end floor, the start.
const Rgb kLevel1{25, 255, 25}, kLevel30{255, 25, 255}, kFood{255, 213, 79}, kHazard{20, 20, 20},
    kEndFloor{201, 162, 39}, kStart{255, 255, 255}, kTrack{92, 88, 112};
// The key of level colours fills the left edge; the level is drawn right of it.
constexpr int kKeyWidth = 64;

struct Found {
    int count = 0;
    double meanY = 0;
};

// Where each colour lies right of the key.
std::map<Rgb, Found> colours(const Picture& p) {
    std::map<Rgb, Found> found;
    for (int y = 0; y < p.height; ++y)
        for (int x = kKeyWidth; x < p.width; ++x) {
            const std::uint8_t* c = p.at(x, y);
            Found& f = found[{c[0], c[1], c[2]}];
            f.meanY += (y - f.meanY) / ++f.count;
        }
    return found;
}

class LevelMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (spiderProgram().empty()) GTEST_SKIP() << "SPIDER_EXE is not set (run through ctest)";
    }
    Picture draw(int level) {
        const std::string file = (out.path() / ("level" + std::to_string(level) + ".png")).string();
        const ProgramRun run = runSpider("--level-map " + std::to_string(level) + " " + file);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("level map: level " + std::to_string(level) + ", "), std::string::npos) << run.output;
        Picture picture;
        std::string error;
        EXPECT_TRUE(readPng(file, picture, error)) << error;
        return picture;
    }
    TempDir out;
};

// Level 0 starts the spider among level-1 creatures and food with no hazard; level 5 has hurdles
// and cutters. Ahead is up: the end area lies above the spider's start.
TEST_F(LevelMapTest, ALevelIsDrawnFromAboveWithItsCreaturesFoodHazardsAndEndArea) {
    struct Case {
        int level;
        Rgb colour;
        bool shown;
    };
    std::map<int, std::map<Rgb, Found>> maps;
    for (const Case& c :
         {Case{0, kTrack, true}, Case{0, kLevel1, true}, Case{0, kFood, true}, Case{0, kEndFloor, true},
          Case{0, kHazard, false}, Case{0, kLevel30, false}, Case{5, kHazard, true}, Case{5, kFood, true}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        if (!maps.count(c.level)) {
            const Picture p = draw(c.level);
            ASSERT_GT(p.height, p.width) << "the track runs up the picture";
            maps[c.level] = colours(p);
        }
        const auto found = maps[c.level].find(c.colour);
        const int count = found == maps[c.level].end() ? 0 : found->second.count;
        if (c.shown) EXPECT_GT(count, 20) << c.colour[0] << "," << c.colour[1] << "," << c.colour[2];
        else EXPECT_EQ(count, 0) << c.colour[0] << "," << c.colour[1] << "," << c.colour[2];
    }
    EXPECT_LT(maps[0][kEndFloor].meanY, maps[0][kStart].meanY) << "the end area lies ahead of the start";
    EXPECT_LT(maps[0][kEndFloor].meanY, maps[0][kLevel1].meanY) << "the level-1 creatures come early";
}

TEST_F(LevelMapTest, ALevelTheSceneDoesNotHoldAndBadArgumentsAreRefused) {
    const std::string file = (out.path() / "none.png").string();
    ProgramRun run = runSpider("--level-map 20 " + file);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("error: level 20 is not one of the 20 levels of the \"Level\" scene"), std::string::npos)
        << run.output;
    EXPECT_FALSE(std::filesystem::exists(file));
    for (const char* arguments : {"--level-map", "--level-map 1", "--level-map -1 a.png", "--level-map x a.png"}) {
        run = runSpider(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments;
    }
    run = runSpider("--level-map 0 " + (out.path() / "no/such/folder/map.png").string());
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("error: cannot write " + (out.path() / "no/such/folder/map.png").string()),
              std::string::npos)
        << run.output;
}

} // namespace
