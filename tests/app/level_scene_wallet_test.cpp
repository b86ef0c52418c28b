#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

// The real level scene's wallet and tutorial hand: a new player is seeded from the counter's
// scene text, and the hand shows once the player owns 30 coins.
TEST(LevelSceneWalletTest, ANewPlayerGetsTheCountersCoinsAndTheHandAtThirty) {
    if (spiderProgram().empty()) GTEST_SKIP() << "SPIDER_EXE is not set (run through ctest)";
    struct Case {
        const char* prefs;
        const char* savedcoins;
        bool hand;
    };
    for (const Case& c : {Case{"", "pref: savedcoins=100", true},
                          Case{"--pref savedcoins=20 --pref InitialCash=1", "pref: savedcoins=20", false}}) {
        SCOPED_TRACE(c.prefs);
        TempDir data;
        ProgramRun r =
            runSpider(std::string("--headless --scene 1 --seconds 2 --prefs --data-dir ") + data.str() + " " + c.prefs);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        EXPECT_NE(r.output.find(c.savedcoins), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("pref: InitialCash=1"), std::string::npos);
        EXPECT_EQ(r.output.find("pref: TutorialPlayed=1") != std::string::npos, c.hand);
        EXPECT_EQ(r.output.find("error:"), std::string::npos) << r.output;
    }
}

} // namespace
