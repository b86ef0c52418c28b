/*
 * Starts the spider program headless with a chosen saved level number and finds out which of
 * twenty watched level objects is active after one second. load() builds the command line, runs
 * the program and picks the active numbers out of its text output, and the test holds them against
 * a range for each saved number. Cases share no state, because each load() makes its own temporary
 * data folder.
 */
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The real level scene loading its runner level from the saved level number.
class LevelSceneLevelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (spiderProgram().empty()) GTEST_SKIP() << "SPIDER_EXE is not set (run through ctest)";
    }
    // The level holders shown after one second with that saved number, and what the run saved.
    struct Loaded {
        std::vector<int> shown;
        ProgramRun run;
    };
    Loaded load(int saved) {
        TempDir data;
        std::string watches;
        for (int n = 0; n < 20; ++n) watches += " --watch Level" + std::to_string(n);
        Loaded loaded;
        loaded.run = runSpider("--headless --scene 1 --seconds 1 --prefs --data-dir " + data.str() +
                               " --pref Level=" + std::to_string(saved) + watches);
        for (int n = 0; n < 20; ++n) {
            // The word after the number closes it off, so the head for Level1 cannot match the
            // line of Level10.
            const std::string head = "watch: t=1 Level" + std::to_string(n) + " world";
            const auto line = loaded.run.output.find(head);
            const auto end = loaded.run.output.find('\n', line);
            // The npos check has to come first, since substr throws when it starts past the end of
            // the text.
            if (line != std::string::npos && loaded.run.output.substr(line, end - line).ends_with("active 1"))
                loaded.shown.push_back(n);
        }
        return loaded;
    }
};

TEST_F(LevelSceneLevelsTest, TheSavedNumberPicksTheLevelAndADrawPastTheLastKeepsTheNumber) {
    struct Case {
        int saved;
        int lowest, highest;
    };
    // Equal bounds demand one exact level, so -3 must give 0. The number 25 lies past the last
    // index, 19, and may give any level from 3 to 18.
    for (const Case& c : {Case{0, 0, 0}, Case{7, 7, 7}, Case{19, 19, 19}, Case{-3, 0, 0}, Case{25, 3, 18}}) {
        SCOPED_TRACE("saved " + std::to_string(c.saved));
        const Loaded loaded = load(c.saved);
        ASSERT_EQ(loaded.run.exitCode, 0) << loaded.run.output;
        EXPECT_EQ(loaded.run.output.find("error:"), std::string::npos) << loaded.run.output;
        ASSERT_EQ(loaded.shown.size(), 1u) << loaded.run.output;
        EXPECT_GE(loaded.shown[0], c.lowest);
        EXPECT_LE(loaded.shown[0], c.highest);
        EXPECT_NE(loaded.run.output.find("pref: Level=" + std::to_string(c.saved) + "\n"), std::string::npos)
            << "loading never rewrites the saved number";
    }
}

} // namespace
