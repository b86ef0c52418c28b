// The level generator keeps the level files a designer edited by hand and rewrites the rest.
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace {

// Runs the built executable from the build tree, as a separate process.
std::string generator() { return std::string(SPIDER_BINARY_DIR) + "/tools/level_generator"; }

// A file that cannot be opened reads as an empty string rather than as an error.
std::string read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Changes the first occurrence only. The assertion leaves just this helper when the text is not
// found; the test records the failure and carries on.
void replace(std::string& text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

// Each way of changing a generated level, and whether the next generation keeps the change.
TEST(LevelOverwriteTest, HandEditsAreKeptUnlessForcedAndUntouchedLevelsAreRegenerated) {
    const TempDir dir;
    // Error output is merged into the captured text, so the messages are found whichever stream
    // they are printed on.
    const std::string generate = generator() + " --levels 5 " + dir.str() + " 2>&1";
    ProgramRun run = runCommand(generate);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto level = [&](int n) { return dir.path() / ("levels/Level" + std::to_string(n) + ".json"); };
    // Level 1 is the one that later gets only a layout change, so this copy is what its rewrite is
    // compared with.
    const std::string fresh = read(level(1));
    ASSERT_NE(fresh.find("\"generated\": \"level_generator "), std::string::npos) << "the mark is in the file";

    struct Edit {
        int level;
        const char* what;
        std::string kept; // the reason given for keeping it; empty: rewritten
        std::function<void(std::string&)> change;
    };
    const Edit edits[] = {
        {0, "a creature's level changed", "edited since it was generated",
         [](std::string& t) { replace(t, "\"SpiderLevel1\"", "\"SpiderLevel2\""); }},
        {1, "only the layout changed", "", [](std::string& t) { replace(t, "\n", "\n\n   "); }},
        {2, "the mark removed", "no \"generated\" mark: written by hand or before marks",
         [](std::string& t) {
             // Erases from the key through the comma after its value, so the rest still parses and
             // the reason given is the missing mark, not broken JSON.
             const std::size_t at = t.find("\"generated\"");
             t.erase(at, t.find(',', at) + 1 - at);
         }},
        {3, "no longer JSON", "not a JSON object", [](std::string& t) { t.resize(t.size() / 2); }},
    };
    // The temporary stream closes at the end of its statement, so each edit is on disk before the
    // generator runs again.
    for (const Edit& e : edits) {
        std::string text = read(level(e.level));
        e.change(text);
        std::ofstream(level(e.level)) << text;
    }
    run = runCommand(generate);
    // Keeping files, even one that no longer parses, still counts as a successful run.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.what);
        const std::string name = "levels/Level" + std::to_string(e.level) + ".json";
        const std::size_t line = run.output.find("kept " + name + ": ");
        if (e.kept.empty()) {
            EXPECT_EQ(line, std::string::npos) << run.output;
            EXPECT_EQ(read(level(e.level)), fresh) << "rewritten as generated";
        } else {
            // Matches the message through its line end, so the reason must be exactly the expected
            // one with nothing after it.
            EXPECT_NE(run.output.find("kept " + name + ": " + e.kept + " (--force overwrites it)\n"), std::string::npos)
                << run.output;
        }
    }
    EXPECT_EQ(run.output.find("kept levels/Race"), std::string::npos) << "untouched levels are rewritten";

    // The kept file must come through another run byte for byte, not merely be reported as kept.
    const std::string edited = read(level(0));
    run = runCommand(generate);
    EXPECT_EQ(read(level(0)), edited) << "a kept edit stays kept on every later run";

    run = runCommand(generator() + " --levels 5 --force " + dir.str() + " 2>&1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("kept "), std::string::npos) << run.output;
    // Levels 0 to 3 are the edited ones. Comparing them with a run into an empty folder shows that
    // forcing leaves no trace of the earlier contents.
    const TempDir clean;
    ASSERT_EQ(runCommand(generator() + " --levels 5 " + clean.str() + " 2>&1").exitCode, 0);
    for (int n = 0; n < 4; ++n)
        EXPECT_EQ(read(level(n)), read(clean.path() / ("levels/Level" + std::to_string(n) + ".json"))) << n;
}

} // namespace
