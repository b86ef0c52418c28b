/*
 * Runs the program with --content-names and holds its output against the page committed in docs,
 * first as a whole and then by sample rows. The whole comparison shows a stale page, while the
 * rows check the output itself, which a freshly regenerated page would match even if it were
 * wrong.
 */
#include "tests/support/run_program.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// A page that cannot be opened gives an empty string, so the comparison fails instead of passing
// unnoticed.
std::string committedPage() {
    std::ifstream file(std::string(SPIDER_SOURCE_DIR) + "/docs/content-names.md");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(ContentNamesTest, TheCommittedPageIsWhatTheCommandPrints) {
    if (spiderProgram().empty()) GTEST_SKIP() << "SPIDER_EXE is not set (run through ctest)";
    ProgramRun r = runSpider("--content-names");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(committedPage(), r.output)
        << "docs/content-names.md is stale: spider --content-names > docs/content-names.md";
}

// A content name and the C++ name behind it share a row, whichever the two are.
TEST(ContentNamesTest, EachRowGivesTheContentNameTheCppNameAndTheRegisteringFile) {
    if (spiderProgram().empty()) GTEST_SKIP() << "SPIDER_EXE is not set (run through ctest)";
    const std::string page = runSpider("--content-names").output;
    // The samples cover names that differ, a name that is the same on both sides, and methods,
    // where the content's dot becomes a double colon.
    for (const char* row :
         {"| LodingScreen | LoadingScreen | game/presentation/loading_screen.cpp |\n",
          "| Button | Button | platform/ui/src/button.cpp |\n",
          "| SPiderCanvusData | SpiderCanvasData | game/player/spider_handler.cpp |\n",
          "| BonusChoser.StopAnimation | BonusChooser::ClaimBonus | game/finish/bonus_chooser.cpp |\n",
          "| UIHandler.TapToPlay | UIHandler::TapToPlay | game/presentation/ui_handler.cpp |\n"})
        EXPECT_NE(page.find(row), std::string::npos) << row;
}

} // namespace
