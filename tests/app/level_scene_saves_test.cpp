#include "platform/engine.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

namespace {

int countOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The line of the output that starts with head, or "".
std::string lineStarting(const std::string& output, const std::string& head) {
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (line.starts_with(head)) return line;
    return "";
}

// What the real game saves, and how it holds its save against what goes wrong around it.
class LevelSceneSavesTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (spiderProgram().empty()) GTEST_SKIP() << "SPIDER_EXE is not set (run through ctest)";
    }
    ProgramRun play(const std::string& args) { return runSpider("--headless --data-dir " + data.str() + " " + args); }
    TempDir data;
};

// The level counter of the gameplay screen from saved levels no player can reach: the loader
// plays level 0, and the counter says so.
TEST_F(LevelSceneSavesTest, ASavedLevelOutOfReachShowsAsTheFirst) {
    TempDir inputs;
    inputs.write("play.txt", "0.5 tap PlayButton\n");
    for (const char* level : {"-5", "-1"}) {
        SCOPED_TRACE(level);
        TempDir fresh;
        const ProgramRun r =
            runSpider("--headless --scene 1 --seconds 2 --data-dir " + fresh.str() + " --pref Level=" + level +
                      " --input " + inputs.str() + "/play.txt --watch LevelCounter");
        ASSERT_EQ(r.exitCode, 0) << r.output;
        EXPECT_TRUE(lineStarting(r.output, "watch: t=2 LevelCounter").ends_with("active 1 text \"Level 01\""))
            << r.output;
        EXPECT_EQ(countOf(r.output,
                          "warning: The saved value Level=" + std::string(level) + " is out of reach; it reads as 0"),
                  1)
            << r.output;
        EXPECT_EQ(r.output.find("error:"), std::string::npos) << r.output;
    }
}

// A completed run saves its level and its coins in one transaction, at the moment it is won: the
// balance saved with the new level is the one saved before the run plus the run's coins (the
// wallet's "Collected Coin" line).
TEST_F(LevelSceneSavesTest, ACompletedRunSavesItsLevelAndCoinsTogether) {
    const ProgramRun r = play("--autoplay --runs 1 --trace-saves");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto at = r.output.find("info: Collected Coin");
    ASSERT_NE(at, std::string::npos) << r.output;
    const int coins = std::stoi(r.output.substr(at + std::string("info: Collected Coin").size()));
    EXPECT_GT(coins, 0);
    int balance = -1;
    std::istringstream in(r.output);
    std::string line;
    auto savedCoins = [](const std::string& saving) {
        const auto at = saving.find(" savedcoins=");
        return at == std::string::npos ? -1 : std::stoi(saving.substr(at + 12));
    };
    while (std::getline(in, line) && !line.starts_with("saving: Level=1 "))
        if (line.starts_with("saving:") && savedCoins(line) >= 0) balance = savedCoins(line);
    ASSERT_TRUE(line.starts_with("saving: Level=1 ")) << r.output;
    EXPECT_EQ(savedCoins(line), balance + coins) << line;
    std::getline(in, line);
    EXPECT_EQ(line, "saved");
}

TEST_F(LevelSceneSavesTest, ASecondCopyOnTheSameDataFolderSaysSoAndExits2) {
    engine::Prefs first(data.str() + "/prefs.sqlite"); // holds the folder like a running game
    const ProgramRun r = play("--frames 1");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.output, "error: another copy of the game is using the data folder " + data.str() + "\n");
}

// A save that cannot be used (here its journal's place is taken by a folder, so SQLite cannot
// read it either) is kept: the game plays from defaults without writing over it, one warning says
// why and the notice shows; once the folder is gone the next start plays on from the save.
TEST_F(LevelSceneSavesTest, ASaveThatCannotBeWrittenIsKeptAndTheNoticeShows) {
    {
        engine::Prefs save(data.str() + "/prefs.sqlite");
        save.setInt("Level", 7);
        save.setInt("savedcoins", 555);
        save.setInt("InitialCash", 1);
    }
    std::filesystem::remove(data.path() / "prefs.sqlite-journal");
    std::filesystem::create_directory(data.path() / "prefs.sqlite-journal");
    ProgramRun r = play("--scene 1 --seconds 2 --prefs --watch ProgressNotSaved --pref TutorialPlayed=1");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(countOf(r.output, "warning:"), 1) << r.output;
    EXPECT_NE(r.output.find("warning: Progress cannot be saved to " + data.str() + "/prefs.sqlite: "),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("watch: t=2 ProgressNotSaved world"), std::string::npos) << r.output;
    EXPECT_TRUE(lineStarting(r.output, "watch: t=2 ProgressNotSaved").ends_with("active 1")) << r.output;
    EXPECT_NE(r.output.find("pref: TutorialPlayed=1\n"), std::string::npos) << "the change lives in memory";
    EXPECT_EQ(r.output.find("error:"), std::string::npos) << r.output;

    std::filesystem::remove(data.path() / "prefs.sqlite-journal");
    r = play("--scene 1 --seconds 1 --prefs --watch ProgressNotSaved");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("warning:"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("watch: t=1 ProgressNotSaved missing"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("pref: Level=7\n"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("pref: savedcoins=555\n"), std::string::npos) << r.output;
}

} // namespace
