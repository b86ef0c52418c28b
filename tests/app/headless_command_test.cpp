/*
 * Runs the program as a player or a script would and judges it by its exit code and printed lines.
 * The fixture lays out a two-object scene in a temporary assets folder, and its `run` passes that
 * folder and a data folder ahead of the test's own arguments. Tests that need the game's own
 * scenes call `runSpider` directly and leave `--assets` out. The data folder lasts for one test,
 * so a second run within it sees what the first one saved.
 */
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class HeadlessCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (spiderProgram().empty()) GTEST_SKIP() << "SPIDER_EXE is not set (run through ctest)";
        // The index names the scene file without its extension, and the scene itself is written as
        // `scenes/main.json`. A test may overwrite that file before its first `run`.
        assets.write("build.json", R"({"scenes": [{"index": 0, "name": "Main", "file": "scenes/main"}]})");
        assets.write("scenes/main.json", R"({"objects": [{"name": "Box", "position": [1, 2, 3],
            "children": [{"name": "Lid", "position": [0, 1, 0], "active": false}]}]})");
    }
    ProgramRun run(const std::string& args) {
        // The caller's arguments come last, so a test can end the command line with an option that
        // lacks its value.
        return runSpider("--headless --assets " + assets.str() + " --data-dir " + data.str() + " " + args);
    }
    // GoogleTest builds a new fixture for each test, so both folders start empty and nothing
    // carries over between tests.
    TempDir assets, data;
};

TEST_F(HeadlessCommandTest, BadArgumentsExitWithTwo) {
    // Several values sit just past an integer's range: 2147483648 is one more than a signed 32-bit
    // integer holds, and 4294967297 is 2^32 + 1, which would turn into a plausible 1 if cut to 32
    // bits. Others are well formed but lack their partner, such as `--runs` or `--skill` without
    // `--autoplay`, and `--at` without `--screenshot`. The last case ends at `--skill` with no
    // value.
    for (const std::string& args : std::vector<std::string>{"--pref Level=abc",
                                                            "--pref Level=2147483648",
                                                            "--pref =3",
                                                            "--size 10",
                                                            "--frobnicate",
                                                            "--seconds 1 --frames 3",
                                                            "--fps 0",
                                                            "--scene Nowhere",
                                                            "--seconds inf",
                                                            "--seconds nan",
                                                            "--seconds 1e300",
                                                            "--frames 99999999999999999999",
                                                            "--autoplay --runs 4294967297",
                                                            "--runs 2",
                                                            "--scene 99999999999",
                                                            "--at 1",
                                                            "--screenshot a.png --at -1",
                                                            "--autoplay --input " + assets.str(),
                                                            "--input " + assets.str(),
                                                            "--skill 0.5",
                                                            "--autoplay --skill 1.5",
                                                            "--autoplay --skill -0.1",
                                                            "--autoplay --skill nan",
                                                            "--autoplay --skill 0.3x",
                                                            "--autoplay --skill"}) {
        const ProgramRun r = run(args);
        EXPECT_EQ(r.exitCode, 2) << args;
        // At most one newline may be printed, so a refusal has to stay a single line and not bring
        // a usage text with it.
        EXPECT_LE(std::count(r.output.begin(), r.output.end(), '\n'), 1) << args << ": " << r.output;
    }
}

// A key nothing reads is most likely mistyped: the run says so rather than playing as if it were set.
TEST_F(HeadlessCommandTest, APrefNothingReadsIsWarnedOf) {
    // `run` is bypassed because the fixture's scene holds only a box and its lid, while this check
    // needs the level handler that reads `Level`.
    const ProgramRun r =
        runSpider("--headless --data-dir " + data.str() + " --scene 1 --frames 2 --pref Level=1 " + "--pref Levle=1");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("warning: pref Levle is not read by the game\n"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("warning: pref Level "), std::string::npos) << "the level handler reads Level";
}

TEST_F(HeadlessCommandTest, PrefsAreWrittenBeforeTheFirstFrameAndPrintedSorted) {
    // The prefs are given with `savedcoins` first and expected with `Level` first, so the order
    // printed cannot simply be the order of the arguments.
    ProgramRun r = run("--frames 1 --pref savedcoins=250 --pref Level=-3 --prefs");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.output.find("pref: Level=-3\npref: savedcoins=250\n"), std::string::npos) << r.output;
    // No `--pref` is passed this time, so the 250 can only come from what the first run left in
    // `data`.
    ProgramRun again = run("--frames 1 --prefs");
    EXPECT_NE(again.output.find("pref: savedcoins=250"), std::string::npos) << "saved in the data folder";
}

// Under autoplay a watch line carries what the object shows, as without it.
TEST_F(HeadlessCommandTest, AutoplayWatchLinesKeepTheirText) {
    const ProgramRun r =
        runSpider("--headless --autoplay --scene 1 --seconds 1 --watch CoinText --data-dir " + data.str());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // The leading space and the closing newline pin the end of the line, so text added after the
    // quoted value would fail.
    EXPECT_NE(r.output.find(" active 1 text \"100\"\n"), std::string::npos) << r.output;
}

TEST_F(HeadlessCommandTest, WatchPrintsEveryWholeSecond) {
    // The three names cover an active root, an inactive child and an object that is not in the
    // scene. The last must print `missing` each second and leave the exit code at 0.
    ProgramRun r = run("--seconds 2 --watch Box --watch Lid --watch Ghost");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.output.find("watch: t=0 Box world 1.000 2.000 3.000 local 1.000 2.000 3.000 active 1\n"),
              std::string::npos)
        << r.output;
    // A child's world position adds its parent's: Box at (1, 2, 3) and Lid at local (0, 1, 0) give
    // (1, 3, 3). Being inactive does not hide Lid from the watch.
    EXPECT_NE(r.output.find("watch: t=2 Lid world 1.000 3.000 3.000 local 0.000 1.000 0.000 active 0\n"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("watch: t=1 Ghost missing\n"), std::string::npos) << r.output;
}

TEST_F(HeadlessCommandTest, BadContentPrintsOneLineAndExitsWithTwo) {
    // This replaces the scene written in `SetUp`, while `build.json` still points to it.
    assets.write("scenes/main.json", R"({"objects": [{"name": "Box", "components": [{"type": "NoSuchThing"}]}]})");
    ProgramRun r = run("--frames 1");
    EXPECT_EQ(r.exitCode, 2);
    // The whole output is compared, not searched, so a log line before or after the error would
    // fail the test.
    EXPECT_EQ(r.output,
              "error: " + assets.str() + "/scenes/main.json: object \"Box\": unknown component type \"NoSuchThing\"\n");
}

TEST_F(HeadlessCommandTest, ABadInputFileNamesItsLine) {
    assets.write("input.txt", "# steer\n0.5 down 10 10\n1 wiggle\n");
    ProgramRun r = run("--frames 1 --input " + assets.str() + "/input.txt");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("input.txt:3:"), std::string::npos) << r.output;
}

TEST_F(HeadlessCommandTest, ADamagedSaveIsMovedAsideAndTheRunGoesOn) {
    // An SQLite file begins with a fixed header text, so 2048 bytes of 'z' cannot be opened as a
    // database.
    data.write("prefs.sqlite", std::string(2048, 'z'));
    ProgramRun r = run("--frames 1 --pref Level=4 --prefs");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.output.find("error: The preferences file"), std::string::npos) << r.output;
    // The pref given on the command line must still be set and printed after the damaged file is
    // reported, so the run has working preferences again.
    EXPECT_NE(r.output.find("pref: Level=4"), std::string::npos);
}

TEST(DescribeComponentsTest, ListsEveryTypeWithItsFieldsAndDefaults) {
    if (spiderProgram().empty()) GTEST_SKIP() << "SPIDER_EXE is not set (run through ctest)";
    ProgramRun r = runSpider("--describe-components");
    EXPECT_EQ(r.exitCode, 0);
    // Each entry is searched for on its own, so the order of types is left free. The leading
    // spaces and newlines are part of the match: they fix how deep a field is nested and, where
    // two lines are joined, that the limits come directly under their field.
    for (const char* expected :
         {"SpiderController (component)\n", "  minClamp: float = 0\n",
          "  splineMove: reference to SplineFollower = null\n", "Movement (data asset)\n", "  moveSpeed: float = 2\n",
          "    from: float = 0\n", "  Gamemode: enum Runner|Race|Shooting = Runner\n",
          // a type whose C++ name differs shows both; references go by content name
          "BonusChoser (component, C++ BonusChooser)\n", "SPiderCanvusData (data asset, C++ SpiderCanvasData)\n",
          "  cameraSateController: reference to CameraSateController = null\n",
          // a number field declared with limits shows them under its line
          "  emissionRate: float = 10\n    limits: 0 to 10000\n",
          "      count: int = 30\n        limits: 0 to 100000\n"})
        EXPECT_NE(r.output.find(expected), std::string::npos) << expected;
}

} // namespace

// adsim.json in the data folder answers the consent form and sets the switches; what it cannot
// read is one warning line, and without consent the main scene still comes in 6 s later.
TEST(HeadlessAdSimulatorTest, TheDataFolderSwitchesAnswerConsentAndTheGameGoesOnWithoutAds) {
    if (spiderProgram().empty()) GTEST_SKIP() << "SPIDER_EXE is not set (run through ctest)";
    TempDir data;
    // Two keys are known and one is not. The unknown one must cost only a warning, with `consent`
    // still taking effect, as the consent line and the saved pref below show.
    data.write("adsim.json", R"({"consent": "denied", "latency_ms": 100, "colour": "red"})");
    const ProgramRun r = runSpider("--headless --seconds 7 --prefs --watch PlayButton --data-dir " + data.str());
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.output.find("warning: adsim: " + data.str() + "/adsim.json: unknown key \"colour\" is ignored\n"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("info: Google Mobile Ads consent updated: Obtained\n"), std::string::npos);
    EXPECT_EQ(r.output.find("initialization"), std::string::npos) << "no consent, no network";
    // Missing at 6 and present at 7 brackets the moment the main scene arrives. A run shorter than
    // 7 seconds would not print the second line.
    EXPECT_NE(r.output.find("watch: t=6 PlayButton missing\n"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("watch: t=7 PlayButton world"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("pref: AdConsent=2\n"), std::string::npos);
}
