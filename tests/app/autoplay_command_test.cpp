/*
 * Checks the text of a run report directly, then plays the whole game headless as a separate
 * program and judges it by its exit code and printed lines. Small helpers turn that output into
 * run records and saved values, or drop the line that differs between equal runs. Each launch gets
 * a data folder of its own, so saved state comes only from the arguments and from play. The
 * fixture's tests are skipped when the program's path is not set.
 */
#include "app/autoplay/run_report.h"

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

TEST(RunReportTest, PrintsOneLineInTheFixedFormat) {
    struct Case {
        RunReport report;
        const char* line;
    };
    // Seconds are rounded to two places, not cut: 28.433 prints as 28.43 and 9.996 as 10.00. The
    // last case shows the scene name going after the seconds.
    const Case cases[] = {
        {{1, 1, RunOutcome::TrackEnd, 0, 1, 0, 0, 28.433, ""},
         "run 1: level 1 track-end coins 0 growth 1 eaten 0 hits 0 seconds 28.43"},
        {{12, 103, RunOutcome::Complete, 1450, 30, 27, 3, 61.5, ""},
         "run 12: level 103 complete coins 1450 growth 30 eaten 27 hits 3 seconds 61.50"},
        {{2, 4, RunOutcome::Fail, 5, 1, 2, 6, 9.996, ""},
         "run 2: level 4 fail coins 5 growth 1 eaten 2 hits 6 seconds 10.00"},
        {{3, 2, RunOutcome::Complete, 40, 3, 5, 0, 70.0, "Bounce"},
         "run 3: level 2 complete coins 40 growth 3 eaten 5 hits 0 seconds 70.00 scene Bounce"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.report.line(), c.line);
}

// A run line as the program printed it.
struct RunLine {
    int run = 0, level = 0, coins = 0, growth = 0, eaten = 0, hits = 0;
    // Fifteen characters and the terminator, which is the limit that %15s sets in runLines.
    char outcome[16] = {};
    double seconds = 0;
};

// Keeps the order of printing, so index 0 is the first run played. A malformed line fails the test
// but is still added, which leaves the counts that callers check unchanged.
std::vector<RunLine> runLines(const std::string& output) {
    std::vector<RunLine> lines;
    std::istringstream in(output);
    std::string text;
    while (std::getline(in, text)) {
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a prefix test.
        if (text.rfind("run ", 0) != 0) continue;
        RunLine r;
        // %n stores how many characters were read and is not counted in the result, hence 8 for a
        // full match. If the scan stops early, used stays 0 and the length check fails as well.
        int used = 0;
        const int n =
            std::sscanf(text.c_str(), "run %d: level %d %15s coins %d growth %d eaten %d hits %d seconds %lf%n", &r.run,
                        &r.level, r.outcome, &r.coins, &r.growth, &r.eaten, &r.hits, &r.seconds, &used);
        EXPECT_EQ(n, 8) << text;
        EXPECT_EQ(static_cast<std::size_t>(used), text.size()) << "nothing after the seconds: " << text;
        lines.push_back(r);
    }
    return lines;
}

// The output without the lines that report wall-clock time (the navigation mesh's build time).
std::string withoutTimings(const std::string& output) {
    std::istringstream in(output);
    std::string kept;
    for (std::string text; std::getline(in, text);)
        if (text.rfind("info: Navigation mesh built in ", 0) != 0) kept += text + "\n";
    return kept;
}

// Gives -1 when the key was not printed, so a stored -1 looks the same as a missing key. Otherwise
// atoi reads the digits after the equals sign and stops at the end of the line.
int savedPref(const std::string& output, const std::string& key) {
    // The equals sign is part of the search, so a key does not match a longer key that begins with
    // it.
    const std::string head = "pref: " + key + "=";
    const auto at = output.find(head);
    return at == std::string::npos ? -1 : std::atoi(output.c_str() + at + head.size());
}

// The real game, from its start-up scene, played by the autoplay player on a fresh data folder.
class AutoplayCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test's body from running at all.
        if (spiderProgram().empty()) GTEST_SKIP() << "SPIDER_EXE is not set (run through ctest)";
    }
    // The folder is made anew on every call and lives until the program has ended, so two calls in
    // one test share no saves.
    ProgramRun autoplay(const std::string& args) {
        TempDir data;
        return runSpider("--headless --autoplay --data-dir " + data.str() + " --prefs " + args);
    }
};

TEST_F(AutoplayCommandTest, EveryRunEndsInOneLineAndTheSameSeedPlaysTheSame) {
    const ProgramRun first = autoplay("--runs 2 --seed 11");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const std::vector<RunLine> lines = runLines(first.output);
    // Must stop the test on failure, since the loop below indexes both lines.
    ASSERT_EQ(lines.size(), 2u) << first.output;
    for (int i = 0; i < 2; ++i) {
        const RunLine& r = lines[static_cast<std::size_t>(i)];
        EXPECT_EQ(r.run, i + 1);
        EXPECT_GE(r.level, 1);
        EXPECT_TRUE(!std::strcmp(r.outcome, "complete") || !std::strcmp(r.outcome, "fail") ||
                    !std::strcmp(r.outcome, "track-end"))
            << r.outcome;
        EXPECT_GE(r.growth, 1);
        EXPECT_GT(r.seconds, 1.0) << "a run takes the spider along its track";
    }
    EXPECT_EQ(first.output.find("error:"), std::string::npos) << first.output;
    // A second launch with its own fresh folder has to print the same text, line for line, apart
    // from the mesh build time.
    EXPECT_EQ(withoutTimings(autoplay("--runs 2 --seed 11").output), withoutTimings(first.output));
}

TEST_F(AutoplayCommandTest, ThePlayerLooksAtTheGalleryOnceAndPlaysOn) {
    const ProgramRun r = autoplay("--runs 2 --seed 6");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::istringstream in(r.output);
    int visits = 0, unlocked = 0, cards = 0;
    // The scan returns 2 once both numbers are read. Each visit overwrites them, so the checks
    // below see the last visit's numbers.
    for (std::string text; std::getline(in, text);)
        if (std::sscanf(text.c_str(), "gallery: %d of %d cards unlocked", &unlocked, &cards) == 2) ++visits;
    EXPECT_EQ(visits, 1) << r.output;
    EXPECT_EQ(cards, 30);
    EXPECT_GE(unlocked, 1);
    EXPECT_EQ(runLines(r.output).size(), 2u) << "the gallery closes and both runs are played";
    EXPECT_NE(r.output.find("pref: Spider01=1"), std::string::npos) << "the first card is unlocked and saved";
}

TEST_F(AutoplayCommandTest, SavedCoinsAreTheStartingHundredAndWhatEachRunCollected) {
    const ProgramRun r = autoplay("--runs 2 --seed 4");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    if (r.output.find("pref: InitialCash=") == std::string::npos)
        GTEST_SKIP() << "the level scene has no coin wallet yet";
    // Coins come in through the run lines and go out through the buy lines. With 30 and 20
    // collected and one purchase at 100, the saved total must be 100 + 50 - 100 = 50.
    int collected = 0;
    for (const RunLine& line : runLines(r.output)) collected += line.coins;
    int paid = 0;
    std::istringstream in(r.output);
    for (std::string text; std::getline(in, text);) {
        char type[32];
        int price = 0;
        if (std::sscanf(text.c_str(), "buy: %31s %d", type, &price) == 2) paid += price;
    }
    EXPECT_EQ(savedPref(r.output, "savedcoins"), 100 + collected - paid) << r.output;
}

TEST_F(AutoplayCommandTest, BuysTheCheapestUpgradeItCanAffordOnEachVisitHome) {
    struct Case {
        int coins;
        const char* start; // how the purchases and runs begin
    };
    const Case cases[] = {
        {1000, "buy: Character 100|run|buy: Speed 100|run|"}, // equal prices: the first button
        {99, "run|"},                                         // the first price is 100
    };
    for (const Case& c : cases) {
        const ProgramRun r =
            autoplay("--runs 2 --seed 3 --pref InitialCash=1 --pref savedcoins=" + std::to_string(c.coins));
        ASSERT_EQ(r.exitCode, 0) << r.output;
        // Purchases and runs are joined in printed order, each ended by a bar, and all other lines
        // are left out.
        std::string order;
        std::istringstream in(r.output);
        for (std::string text; std::getline(in, text);) {
            if (text.rfind("buy: ", 0) == 0) order += text + "|";
            else if (text.rfind("run ", 0) == 0) order += "run|";
        }
        // Only the beginning is compared, so what happens later is left open. With 99 coins this
        // says just that no purchase comes before the first run. An order shorter than the
        // expected start fails.
        EXPECT_EQ(order.substr(0, std::strlen(c.start)), c.start) << c.coins << " coins:\n" << r.output;
    }
}

// With --freeplay a completed level is followed into free play: the player walks it, eats the
// pedestrians and the boss its spider has grown to, and goes on to the next level.
TEST_F(AutoplayCommandTest, FreePlayAfterACompletedLevelEatsForCoinsThatAreSavedAndClearsHouses) {
    // Levels 10 and 11: the careful player grows to the first boss on the second of them only.
    const ProgramRun r = autoplay("--scene 1 --freeplay --runs 2 --seed 1 --pref Level=9");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    struct Walk {
        int eaten = 0, bosses = 0, hits = 0, coins = 0;
        double seconds = 0;
    };
    std::vector<Walk> walks;
    int paid = 0;
    std::istringstream in(r.output);
    for (std::string text; std::getline(in, text);) {
        char type[32];
        int price = 0, used = 0;
        // Purchases are summed before the filter below, which skips every line that is not a
        // walk's.
        if (std::sscanf(text.c_str(), "buy: %31s %d", type, &price) == 2) paid += price;
        if (text.rfind("freeplay: ", 0) != 0) continue;
        Walk w;
        EXPECT_EQ(std::sscanf(text.c_str(), "freeplay: eaten %d bosses %d hits %d coins %d seconds %lf%n", &w.eaten,
                              &w.bosses, &w.hits, &w.coins, &w.seconds, &used),
                  5)
            << text;
        EXPECT_EQ(static_cast<std::size_t>(used), text.size()) << text;
        walks.push_back(w);
    }
    const std::vector<RunLine> runs = runLines(r.output);
    ASSERT_EQ(runs.size(), 2u) << r.output;
    // With both sizes fixed at 2, walk i can be matched with run i below.
    ASSERT_EQ(walks.size(), 2u) << "one walk after each completed level:\n" << r.output;
    int collected = 0;
    for (const RunLine& run : runs) collected += run.coins;
    for (const Walk& w : walks) {
        EXPECT_EQ(w.eaten, 10) << "every pedestrian of the area";
        EXPECT_GT(w.coins, 0);
        EXPECT_GT(w.seconds, 1.0);
        collected += w.coins;
    }
    // The first boss is level 5: the first walk whose spider has grown to it eats it, and the next
    // boss stands out of reach of both.
    std::size_t firstAtFive = 0;
    while (firstAtFive < runs.size() && runs[firstAtFive].growth < 5) ++firstAtFive;
    // The index equals the number of runs when none reached growth 5, and the boss checks would
    // then have no walk to expect a boss in.
    ASSERT_LT(firstAtFive, runs.size()) << "a spider grown to the first boss:\n" << r.output;
    // Growths of 4 and 6 give index 1, so the walks must eat 0 bosses and then 1. Growths of 5 and
    // 7 give index 0, so 1 and then 0.
    for (std::size_t i = 0; i < walks.size(); ++i)
        EXPECT_EQ(walks[i].bosses, i == firstAtFive ? 1 : 0) << "walk " << i + 1 << "\n" << r.output;
    EXPECT_EQ(savedPref(r.output, "HouseStatusHouseMeadow"), 1);
    // Here -1 stands for a house with no saved status.
    EXPECT_EQ(savedPref(r.output, "HouseStatusHouseHill"), -1);
    EXPECT_EQ(savedPref(r.output, "savedcoins"), 100 + collected - paid) << r.output;
    EXPECT_EQ(r.output.find("error:"), std::string::npos) << r.output;
}

// A late level from a save with no upgrades and no coins: a practised player clears it, a
// first-time player does not, and says what ended its run on the line before the run's own.
TEST_F(AutoplayCommandTest, APractisedPlayerClearsALateLevelAFirstTimerFailsAndTheFailSaysWhy) {
    struct Case {
        const char* skill;
        const char* outcome;
    };
    for (const Case c : {Case{"1", "complete"}, Case{"0", "fail"}}) {
        // Both cases share the level, the seed and the empty purse, so the skill alone makes the
        // outcomes differ.
        const ProgramRun r =
            autoplay(std::string("--scene Level --pref Level=15 --pref InitialCash=1 --pref savedcoins=0 "
                                 "--seed 2 --skill ") +
                     c.skill);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const std::vector<RunLine> lines = runLines(r.output);
        ASSERT_EQ(lines.size(), 1u) << r.output;
        EXPECT_STREQ(lines[0].outcome, c.outcome) << "skill " << c.skill << "\n" << r.output;
        // The colon matters: the fail line also contains "run 1", but followed by "by", so this
        // search cannot land on it.
        const std::size_t run = r.output.find("run 1: ");
        const std::size_t fail = r.output.find("fail: run 1 by ");
        // A nonzero strcmp means the run was expected to be completed, and then no fail line may
        // appear at all.
        if (std::strcmp(c.outcome, "fail") != 0) {
            EXPECT_EQ(fail, std::string::npos) << r.output;
            continue;
        }
        ASSERT_NE(fail, std::string::npos) << r.output;
        // The prefix searched for is 15 characters long. With it at 200 and the line's end at 221,
        // the cause is the 221 - 200 - 15 = 6 characters from 215, such as "cutter".
        const std::string cause = r.output.substr(fail + 15, r.output.find('\n', fail) - fail - 15);
        EXPECT_TRUE(cause == "hurdle" || cause == "cutter" || cause == "creatures") << cause;
        // One past the fail line's newline is where the next line starts, and that must be the run
        // line.
        EXPECT_EQ(r.output.find('\n', fail) + 1, run) << "the cause comes just before the run line:\n" << r.output;
    }
}

TEST_F(AutoplayCommandTest, AStuckGameEndsWithAnErrorLine) {
    // The start-up scene alone never shows a play button to press.
    TempDir assets, data;
    // The smallest asset tree for this case: a build list with one scene, holding one bare object.
    assets.write("build.json", R"({"scenes": [{"index": 0, "name": "Main", "file": "scenes/main"}]})");
    assets.write("scenes/main.json", R"({"objects": [{"name": "Box"}]})");
    // Launched without the fixture's helper, because the assets come from the test's own folder
    // and no saved values are read back.
    const ProgramRun r = runSpider("--headless --autoplay --assets " + assets.str() + " --data-dir " + data.str());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("error: autoplay: run 1 made no progress for 600 s on the start-up screen"),
              std::string::npos)
        << r.output;
}

} // namespace
