// spider --check-content: every scene, level, template and data asset loaded, every error printed.
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Each test gets a new fixture, and with it its own empty data folder. A skip raised in SetUp also
// keeps the test body from running, so neither test starts a program that is not there.
class ContentCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (spiderProgram().empty()) GTEST_SKIP() << "SPIDER_EXE is not set (run through ctest)";
    }
    TempDir data;
};

TEST_F(ContentCheckTest, TheShippedContentHasNoError) {
    const ProgramRun r = runSpider("--check-content --data-dir " + data.str());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // The colon and space before the zero matter: a bare "0 errors" would also match "10 errors".
    EXPECT_NE(r.output.find(": 0 errors\n"), std::string::npos) << r.output;
    // The data folder starts empty, so a prefs.sqlite found here could only come from this run.
    EXPECT_FALSE(std::filesystem::exists(data.path() / "prefs.sqlite")) << "saved progress is not touched";
}

TEST_F(ContentCheckTest, EveryBrokenFileIsNamedNotOnlyTheFirst) {
    TempDir assets;
    assets.write("build.json", R"({"scenes": [{"index": 0, "name": "Main", "file": "scenes/main"},
        {"index": 1, "name": "Other", "file": "scenes/other"}]})");
    // Four files are broken, one each among scenes and templates and two in data; other.json and
    // fine.json are sound and must add no line.
    assets.write("scenes/main.json", R"({"objects": [{"name": "A", "layer": 99}]})");
    assets.write("scenes/other.json", R"({"objects": [{"name": "B"}]})");
    assets.write("templates/creature.json", R"({"name": "C", "position": [0, "up", 0]})");
    assets.write("templates/fine.json", R"({"name": "F"})");
    assets.write("data/sheet.json", R"({"type": "SpeedDataSheet", "speedSheet": []})");
    // The largest 32-bit int still parses as a number, so it is the range check, 0 to 1000, that
    // has to refuse it.
    assets.write("data/particles.json", R"({"type": "ParticleDataHolder", "poolSize": 2147483647})");
    const ProgramRun r = runSpider("--check-content --assets " + assets.str() + " --data-dir " + data.str());
    EXPECT_EQ(r.exitCode, 2);
    const std::string root = assets.str();
    for (const std::string& line :
         {root + R"(/scenes/main.json: object "A" field "layer")",
          root + R"(/templates/creature.json: object "C" field "position": must be [x, y, z], found [0,"up",0])",
          root + R"(/data/sheet.json: component "SpeedDataSheet" field "speedSheet": needs at least one speed)",
          root + R"(/data/particles.json: component "ParticleDataHolder" field "poolSize": must be 0 to 1000)"})
        EXPECT_NE(r.output.find(line), std::string::npos) << line << "\n" << r.output;
    // Counting newlines catches what the searches above cannot: an extra error, a repeated one or
    // a message split over two lines.
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 5) << "four errors and the summary\n" << r.output;

    TempDir empty;
    const ProgramRun none = runSpider("--check-content --assets " + empty.str() + " --data-dir " + data.str());
    EXPECT_EQ(none.exitCode, 2) << "a folder with nothing to play is no content";
    EXPECT_NE(none.output.find("/build.json: no scenes: the game starts from build index 0\n"), std::string::npos)
        << none.output;
}

} // namespace
