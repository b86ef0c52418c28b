/*
 * Plays scene 1 headless for eight seconds from a short script of touches and judges the run by
 * the spider's printed positions. play() writes the script and returns the program's output, at()
 * parses one second's watch line, and offsetAt() and forwardAt() take the sideways and the forward
 * value from it. Googletest builds a new fixture for each test, so the tests share neither scripts
 * nor saved data.
 */
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// The real level scene, played headless as a finger would: tap play, then hold a drag.
class LevelSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (spiderProgram().empty()) GTEST_SKIP() << "SPIDER_EXE is not set (run through ctest)";
    }
    struct Place {
        // These values stay when the line is missing or cannot be parsed, so a comparison with 0
        // or 3.5 fails instead of passing by accident.
        float worldZ = 999, localX = 999;
    };
    // The spider's watch line at second t of the run.
    Place at(const std::string& output, int t) {
        Place p;
        const std::string head = "watch: t=" + std::to_string(t) + " Spider world ";
        auto found = output.find(head);
        float x = 0, y = 0, ly = 0, lz = 0;
        // The line holds world x, y, z and then local x, y, z. sscanf stops at the first mismatch
        // and leaves the later values as they were.
        if (found != std::string::npos)
            std::sscanf(output.c_str() + found + head.size(), "%f %f %f local %f %f %f", &x, &y, &p.worldZ, &p.localX,
                        &ly, &lz);
        return p;
    }
    float offsetAt(const std::string& output, int t) { return at(output, t).localX; }
    float forwardAt(const std::string& output, int t) { return at(output, t).worldZ; }
    ProgramRun play(const std::string& script) {
        input.write("input.txt", script);
        return runSpider("--headless --scene 1 --seconds 8 --watch Spider --data-dir " + data.str() + " --input " +
                         input.str() + "/input.txt");
    }
    TempDir input, data;
};

TEST_F(LevelSceneTest, ADragRightStopsAtTheRightClampAndTheSpiderRidesOn) {
    ProgramRun r = play("0.5 tap PlayButton\n1.5 down 540 1000\n1.6 move 800 1000\n1.8 move 1000 1000\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(offsetAt(r.output, 1), 0.0f);
    EXPECT_FLOAT_EQ(offsetAt(r.output, 4), 3.5f) << r.output;
    EXPECT_FLOAT_EQ(offsetAt(r.output, 8), 3.5f);
    // Forward is towards smaller z: from -30 at second 4, the spider would have to be below -50 at
    // second 8.
    EXPECT_LT(forwardAt(r.output, 8), forwardAt(r.output, 4) - 20) << "carried forward along the track";
    EXPECT_EQ(r.output.find("error:"), std::string::npos) << r.output;
}

TEST_F(LevelSceneTest, ADragLeftStopsAtTheLeftClamp) {
    // The first drag ends at 2.0 s, before the second press at 2.1 s, so the two strokes to the
    // left do not overlap.
    ProgramRun r = play("0.5 tap PlayButton\n1.5 drag 540 1000 100 1000 0.5\n2.1 down 540 1000\n2.2 move 100 1000\n");
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_FLOAT_EQ(offsetAt(r.output, 6), -3.5f) << r.output;
}

TEST_F(LevelSceneTest, WithoutThePlayTapNothingMoves) {
    ProgramRun r = play("1.5 down 540 1000\n1.6 move 1000 1000\n");
    EXPECT_EQ(offsetAt(r.output, 6), 0.0f);
    EXPECT_EQ(forwardAt(r.output, 6), forwardAt(r.output, 0));
}

} // namespace
