/*
 * Runs the spider program headless on scenes 2 and 3 and judges each run by its exit code and
 * printed text. Saved values come back through the "pref: " lines that --prefs asks for, and the
 * outcome of a run through its "run 1: " line. One test reuses a single data directory so progress
 * carries over between loads; the other takes a new one for each scene.
 */
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The real race and bounce scenes, loaded by the program as a player's device would.
class VariantScenesTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (spiderProgram().empty()) GTEST_SKIP() << "SPIDER_EXE is not set (run through ctest)";
    }
    // The line "pref: BounceLevel=3" becomes the key BounceLevel with 3: the key starts after the
    // six characters of "pref: " and ends at the first '='. A value that does not start with a
    // number makes std::stoi throw.
    static std::map<std::string, int> prefs(const std::string& output) {
        std::map<std::string, int> out;
        std::istringstream lines(output);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("pref: ", 0) == 0) {
                const auto eq = line.find('=');
                out[line.substr(6, eq - 6)] = std::stoi(line.substr(eq + 1));
            }
        return out;
    }
    static std::string runLine(const std::string& output) {
        const auto at = output.find("run 1: ");
        // With no newline after the line, the count is still at least what remains, so substr
        // takes everything to the end.
        return at == std::string::npos ? "" : output.substr(at, output.find('\n', at) - at);
    }
};

TEST_F(VariantScenesTest, FiveBounceLoadsAdvanceTheGunTheSpeedStepAndTheShowcase) {
    TempDir data;
    struct Load {
        int weaponCount, weaponStoreCount, speedProgress, gunModelProgress;
    };
    // Three guns, five speed steps, three showcase models.
    const Load loads[] = {{1, 1, 1, 1}, {2, 2, 2, 2}, {2, 3, 3, 3}, {2, 4, 4, 3}, {2, 5, 5, 3}};
    int n = 0;
    for (const Load& l : loads) {
        const ProgramRun run = runSpider("--headless --scene 3 --frames 3 --prefs --data-dir " + data.str());
        ASSERT_EQ(run.exitCode, 0) << run.output;
        std::map<std::string, int> saved = prefs(run.output);
        ++n;
        // Indexing the map yields 0 for a pref that was not printed, so the SpidermoveSpeed check
        // accepts both an absent value and a stored 0.
        EXPECT_EQ(saved["WeaponCount"], l.weaponCount) << "load " << n;
        EXPECT_EQ(saved["WeaponStoreCount"], l.weaponStoreCount) << "load " << n;
        EXPECT_EQ(saved["SpeedProgress"], l.speedProgress) << "load " << n;
        EXPECT_EQ(saved["GunModelProgress"], l.gunModelProgress) << "load " << n;
        EXPECT_EQ(saved["BounceLevel"], n);
        EXPECT_EQ(saved["SpidermoveSpeed"], 0) << "the runner's speed is not touched";
        EXPECT_EQ(run.output.find("error:"), std::string::npos) << run.output;
    }
}

TEST_F(VariantScenesTest, TheAutoplayPlayerFinishesARaceAndAShootingLevel) {
    for (const char* scene : {"2", "3"}) {
        TempDir data;
        const ProgramRun run = runSpider(std::string("--headless --autoplay --runs 1 --seed 1 --scene ") + scene +
                                         " --data-dir " + data.str());
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const std::string line = runLine(run.output);
        EXPECT_NE(line.find(" complete "), std::string::npos) << line;
        EXPECT_TRUE(line.ends_with(scene == std::string("2") ? " scene Race" : " scene Bounce")) << line;
        EXPECT_EQ(run.output.find("error:"), std::string::npos) << run.output;
    }
}

} // namespace
