#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

// The real game from its start-up scene on level 8, which has a bonus gate and no shield before it, played by the
// autoplay player with consent saved and a spider grown enough to finish the level.
TEST(AutoplayGatesTest, ThePlayerTakesTheGateRidesTheBonusTrackAndFinishesTheLevel) {
    if (spiderProgram().empty()) GTEST_SKIP() << "SPIDER_EXE is not set (run through ctest)";
    TempDir data;
    const ProgramRun r = runSpider("--headless --autoplay --runs 1 --seed 5 --data-dir " + data.str() +
                                   " --prefs --pref Level=7 --pref AdConsent=1 --pref CharacterUpgradegrabSpeedData=1"
                                   " --pref CharacterUpgradeCharcterUpGradeCount=20");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("pref: PortalLevel=1\n"), std::string::npos) << "one bonus track started:\n" << r.output;
    EXPECT_NE(r.output.find("run 1: level 8 complete"), std::string::npos) << "and the run went on after it:\n"
                                                                           << r.output;
    EXPECT_EQ(r.output.find("error:"), std::string::npos) << r.output;
}

} // namespace
