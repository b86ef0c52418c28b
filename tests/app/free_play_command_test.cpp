/*
 * Plays one scripted run of the program and checks where the spider stands at two moments, read
 * from the printed `watch:` lines. Saved upgrades are given as prefs and the taps and drag come
 * from an input file, so the run needs no player.
 */
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// The real level scene, headless, as a player reaches free play: a grown spider finishes the
// first level, the complete panel's switch takes it into the area, and a drag walks it.
class FreePlayCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (spiderProgram().empty()) GTEST_SKIP() << "SPIDER_EXE is not set (run through ctest)";
    }
    struct Place {
        // The defaults lie far from the expected positions, so a missing watch line fails the
        // checks instead of passing as a place near the origin.
        float x = 999, y = 999, z = 999;
    };
    static Place at(const std::string& output, int t) {
        Place p;
        // The space after the time keeps "t=6" from matching "t=61".
        const std::string head = "watch: t=" + std::to_string(t) + " Spider world ";
        if (auto found = output.find(head); found != std::string::npos)
            std::sscanf(output.c_str() + found + head.size(), "%f %f %f", &p.x, &p.y, &p.z);
        return p;
    }
    TempDir input, data;
};

TEST_F(FreePlayCommandTest, TheSwitchPlacesTheSpiderInTheAreaAndADragWalksItUpAndLeft) {
    // The drag moves 140 left and 200 up, and no `up` line follows, so the finger is still down at
    // t=64.
    input.write("walk.txt", "0.5 tap PlayButton\n60 tap FreePlayButton\n62 down 540 1500\n62.3 move 400 1300\n");
    const ProgramRun r =
        runSpider("--headless --scene 1 --seconds 65 --watch Spider --prefs --data-dir " + data.str() +
                  " --pref CharacterUpgradegrabSpeedData=1 --pref CharacterUpgradeCharcterUpGradeCount=20"
                  " --input " +
                  input.str() + "/walk.txt");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // Second 61 falls after the switch is tapped at 60 and before the drag begins at 62, so it
    // shows the spawn point itself.
    const Place spawn = at(r.output, 61), walked = at(r.output, 64);
    EXPECT_NEAR(spawn.x, 0.0f, 0.01f) << r.output;
    EXPECT_NEAR(spawn.z, 146.0f, 0.01f) << "the area's spawn point";
    EXPECT_NEAR(spawn.y, 1.5f, 0.01f);
    EXPECT_LT(walked.x, spawn.x - 5.0f) << "left on the screen is -X";
    EXPECT_LT(walked.z, spawn.z - 5.0f) << "up the screen is -Z";
    EXPECT_NEAR(walked.y, 1.5f, 0.01f) << "held at its height";
    EXPECT_NE(r.output.find("info: Navigation mesh built in "), std::string::npos);
    EXPECT_EQ(r.output.find("error:"), std::string::npos) << r.output;
}

} // namespace
