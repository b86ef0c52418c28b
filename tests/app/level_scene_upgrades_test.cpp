#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// The real level scene: two speed upgrades bought on the home panel, then the run started and
// the super booster pressed on the gameplay panel, which hides the booster buttons.
TEST(LevelSceneUpgradesTest, SpeedUpgradesAreBoughtAndSavedAndTheSuperBoosterHidesTheBoosterButtons) {
    if (spiderProgram().empty()) GTEST_SKIP() << "SPIDER_EXE is not set (run through ctest)";
    TempDir data;
    const std::string input = data.str() + "/input.txt";
    std::ofstream(input) << "0.5 tap SpeedBuy\n0.8 tap SpeedBuy\n1.5 tap PlayButton\n2.5 tap SuperBooster\n";
    ProgramRun r = runSpider("--headless --scene 1 --seconds 4 --prefs --pref savedcoins=1000 --pref InitialCash=1 "
                             "--watch SpecialBooster --input " +
                             input + " --data-dir " + data.str());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    for (const char* line :
         {"pref: savedcoins=750", "pref: SpeedLevel=2", "pref: SpeedAmount=200", "pref: SpidermoveSpeed=2",
          "pref: CharacterLevel=0", "pref: CharacterAmount=100",
          "watch: t=2 SpecialBooster world 120.000 960.000 0.000 local -420.000 0.000 0.000 active 1",
          "watch: t=3 SpecialBooster world 120.000 960.000 0.000 local -420.000 0.000 0.000 active 0"})
        EXPECT_NE(r.output.find(line), std::string::npos) << line << "\n" << r.output;
    EXPECT_EQ(r.output.find("error:"), std::string::npos) << r.output;
}

} // namespace
