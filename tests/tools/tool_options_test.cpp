// The content tools' command lines, run as a designer would run them.
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string tool(const std::string& name) { return std::string(SPIDER_BINARY_DIR) + "/tools/" + name; }

std::string read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each "levelType":"SpiderLevelNN" of a level file.
std::vector<int> creatureLevels(const std::string& level) {
    std::vector<int> levels;
    const std::string key = "\"levelType\":\"SpiderLevel";
    for (std::size_t at = level.find(key); at != std::string::npos; at = level.find(key, at + 1))
        levels.push_back(std::stoi(level.substr(at + key.size(), 2)));
    return levels;
}

// --help prints the usage and writes nothing; an unknown option or a bad value is refused with
// exit code 2 and writes nothing either (no folder named after the option).
TEST(ToolOptionsTest, HelpIsTheUsageAndUnknownOptionsAreRefused) {
    struct Case {
        std::string command;
        int exitCode;
        std::string printed; // on standard output
    };
    const TempDir dir;
    const std::string into = " " + dir.str() + "/out";
    for (const Case& c :
         {Case{tool("level_generator") + " --help", 0, "usage: level_generator"},
          Case{tool("level_generator") + " --levels 5 --help", 0, "--length F"},
          Case{tool("level_generator") + " --bogus" + into, 2, ""},
          Case{tool("level_generator") + " --length 0" + into, 2, ""},
          Case{tool("level_generator") + " --length", 2, ""},
          Case{tool("level_generator") + " --levels 2.5" + into, 2, ""},
          Case{tool("sound_synth") + " --help", 0, "usage: sound_synth"},
          Case{tool("sound_synth") + " --quiet" + into, 2, ""},
          Case{tool("look_maker") + " -h", 0, "usage: look_maker"}, Case{tool("look_maker") + " --all" + into, 2, ""},
          Case{tool("nav_baker") + " --help", 0, "usage: nav_baker"},
          Case{tool("nav_baker") + " --all" + into, 2, ""}}) {
        SCOPED_TRACE(c.command);
        const ProgramRun run = runCommand("cd " + dir.str() + " && " + c.command + " 2>/dev/null");
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_NE(run.output.find(c.printed), std::string::npos) << run.output;
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "out"));
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "--help"));
    }
}

// --length stretches a level at the same density and never writes a form past the last one.
TEST(ToolOptionsTest, LengthStretchesTheLevelsAndKeepsTheirFormsReal) {
    const TempDir dir;
    const ProgramRun run = runCommand(tool("level_generator") + " --levels 5 --length 30 " + dir.str() + " 2>&1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<int> normal =
        creatureLevels(read(std::filesystem::path(SPIDER_SOURCE_DIR) / "assets/levels/Level0.json"));
    const std::vector<int> stretched = creatureLevels(read(dir.path() / "levels/Level0.json"));
    ASSERT_FALSE(normal.empty());
    EXPECT_GT(stretched.size(), normal.size() * 20);
    EXPECT_LT(stretched.size(), normal.size() * 40);
    for (int level : stretched) EXPECT_LE(level, 30);
    EXPECT_EQ(*std::max_element(stretched.begin(), stretched.end()), 30) << "a long enough track reaches the top form";
}

// A thrown power aims at the "EnemyBase" markers: each stands in the middle of a row of three
// creatures. Short tracks put the level's strongest creature close behind a full row; it must not
// pull that row's marker off its middle.
TEST(ToolOptionsTest, ShortLevelsMarkEachFullRowAtItsMiddle) {
    const TempDir dir;
    const ProgramRun run = runCommand(tool("level_generator") + " --length 0.5 " + dir.str() + " 2>&1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto position = [](const nlohmann::json& object) {
        const nlohmann::json& p = object.at("position");
        return glm::vec3(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
    };
    std::size_t marked = 0;
    for (int n = 1; n < 20; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const nlohmann::json level =
            nlohmann::json::parse(read(dir.path() / ("levels/Level" + std::to_string(n) + ".json")));
        std::vector<glm::vec3> spots, markers;
        for (const nlohmann::json& child : level.at("children")) {
            if (child.at("name") == "SpawnPoints")
                for (const nlohmann::json& spot : child.at("children"))
                    if (spot.at("name").get<std::string>()[0] == 'C') spots.push_back(position(spot));
            if (child.at("name") == "EnemyBases")
                for (const nlohmann::json& marker : child.at("children")) markers.push_back(position(marker));
        }
        marked += markers.size();
        for (glm::vec3 marker : markers) {
            const auto near = std::count_if(spots.begin(), spots.end(),
                                            [&](glm::vec3 spot) { return glm::distance(spot, marker) < 2.6f; });
            EXPECT_EQ(near, 3) << "marker at " << marker.x << ", " << marker.z;
        }
    }
    EXPECT_GT(marked, 10u) << "short levels still have full rows";
}

} // namespace
