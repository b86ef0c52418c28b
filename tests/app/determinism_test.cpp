// Determinism: a fixed autoplay run must hash, second by second, as its recording says.
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The path is joined to `SPIDER_SOURCE_DIR` by literal concatenation at compile time, so the macro
// must be a quoted string, and the recording is found whatever folder the test runs from.
const char* const recordingFile = SPIDER_SOURCE_DIR "/tests/app/determinism.txt";
const char* const regenerateCommand = "bash tools/record-determinism.sh";

// With a start position of 0, `rfind` can match only at index 0, so a long line is not searched
// any further.
bool startsWith(const std::string& text, const char* head) { return text.rfind(head, 0) == 0; }

// The lines a run is compared on: its `hash:` and `run N:` lines, in order.
std::vector<std::string> comparedLines(std::istream& in) {
    // Reading starts where the stream stands, so a caller that has already taken the header gets
    // only what follows it. Lines with other beginnings are dropped, so extra log output does not
    // count as a difference.
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (startsWith(line, "hash: ") || startsWith(line, "run ")) lines.push_back(line);
    return lines;
}

// The second a compared line belongs to: a hash line's own, else that of the last hash line before it.
long secondAt(const std::vector<std::string>& lines, std::size_t index) {
    // The test comes before the decrement, so `i` visits `index` down to 0 without the unsigned
    // counter wrapping inside the loop.
    for (std::size_t i = index + 1; i-- > 0;) {
        long second = 0;
        // `sscanf` returns 1 only when the literal head matched and a number followed, so a `run
        // N:` line falls through to the line before it. With "hash: t=4 ..." at 0 and "run 1: ..."
        // at 1, index 1 gives 4.
        if (i < lines.size() && std::sscanf(lines[i].c_str(), "hash: t=%ld", &second) == 1) return second;
    }
    // No hash line stands at or before the index, so the difference is put at the start.
    return 0;
}

std::vector<std::string> hashLines(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (startsWith(line, "hash: ")) lines.push_back(line);
    return lines;
}

TEST(DeterminismTest, AFixedAutoplayRunHashesAsRecorded) {
    if (spiderProgram().empty()) GTEST_SKIP() << "SPIDER_EXE is not set (run through ctest)";
    std::ifstream file(recordingFile);
    ASSERT_TRUE(file) << "cannot read " << recordingFile;
    std::string args;
    // `args.empty()` is tested before `getline`, so the loop stops without taking a line past
    // `args:`. `comparedLines` below depends on that to begin with the first recorded line.
    for (std::string line; args.empty() && std::getline(file, line);)
        if (startsWith(line, "args: ")) args = line.substr(6);
    ASSERT_FALSE(args.empty()) << recordingFile << " has no `args:` line";
    const std::vector<std::string> recorded = comparedLines(file);
    ASSERT_FALSE(recorded.empty()) << recordingFile << " holds no hash lines; record them with " << regenerateCommand;

    // A fresh folder keeps saves from an earlier run from changing this one.
    TempDir data;
    const ProgramRun run = runSpider(args + " --data-dir " + data.str());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::istringstream out(run.output);
    const std::vector<std::string> played = comparedLines(out);
    // The loop goes to the longer of the two lists, so a run that stops early fails as well. With
    // 10 lines recorded and 8 played, i = 8 compares `recorded[8]` with "(the run ends)".
    for (std::size_t i = 0; i < std::max(recorded.size(), played.size()); ++i) {
        const std::string want = i < recorded.size() ? recorded[i] : "(the recording ends)";
        const std::string got = i < played.size() ? played[i] : "(the run ends)";
        ASSERT_EQ(want, got) << "the run first differs from " << recordingFile
                             << " at t=" << secondAt(i < recorded.size() ? recorded : played, i)
                             << " s. If play changed on purpose, record it again with: " << regenerateCommand;
    }
}

// The hash through the program, on a small scene: what moves it and what does not.
TEST(TraceHashTest, FollowsNamesActivityAndPositionsToATenThousandthOfAUnit) {
    if (spiderProgram().empty()) GTEST_SKIP() << "SPIDER_EXE is not set (run through ctest)";
    const auto scene = [](const char* box, const char* lid, bool lidActive, bool floorFirst) {
        const std::string boxObject =
            std::string(R"({"name": "Box", "position": [)") + box + R"(], "children": [{"name": ")" + lid +
            R"(", "position": [0, 1, 0], "active": )" + (lidActive ? "true" : "false") + "}]}";
        const std::string floorObject = R"({"name": "Floor", "position": [0, -1, 0]})";
        return R"({"objects": [)" + (floorFirst ? floorObject + ", " + boxObject : boxObject + ", " + floorObject) +
               "]}";
    };
    // Each call gets its own folders, so no scene sees another's saves. The exit code is checked
    // with `EXPECT_EQ` because a fatal assertion returns without a value, which a lambda returning
    // a vector does not allow.
    const auto hashes = [](const std::string& sceneJson) {
        TempDir assets, data;
        assets.write("build.json", R"({"scenes": [{"index": 0, "name": "Main", "file": "scenes/main"}]})");
        assets.write("scenes/main.json", sceneJson);
        const ProgramRun run =
            runSpider("--headless --seconds 2 --trace-hash --assets " + assets.str() + " --data-dir " + data.str());
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return hashLines(run.output);
    };

    const std::vector<std::string> base = hashes(scene("1, 2, 3", "Lid", false, false));
    ASSERT_EQ(base.size(), 3u) << "one line at t=0, 1 and 2";
    for (std::size_t i = 0; i < base.size(); ++i) {
        const std::string head = "hash: t=" + std::to_string(i) + " 0x";
        // After "0x" come 16 characters, the width of a 64-bit value in hex.
        EXPECT_TRUE(startsWith(base[i], head.c_str()) && base[i].size() == head.size() + 16) << base[i];
    }

    struct Case {
        const char* what;
        std::string scene;
        bool same;
    };
    // The quantum is 0.0001: 1.00001 is a tenth of it away from 1, while 3.0002 is two whole
    // quanta from 3.
    const Case cases[] = {
        {"the same scene again", scene("1, 2, 3", "Lid", false, false), true},
        {"the objects listed in another order", scene("1, 2, 3", "Lid", false, true), true},
        {"a move below the quantum", scene("1.00001, 2, 3", "Lid", false, false), true},
        {"a move of two quanta", scene("1, 2, 3.0002", "Lid", false, false), false},
        {"a renamed child", scene("1, 2, 3", "Lip", false, false), false},
        {"a child made active", scene("1, 2, 3", "Lid", true, false), false},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> other = hashes(c.scene);
        ASSERT_EQ(other.size(), base.size()) << c.what;
        // The t=0 lines are compared, and both begin with the same time, so only the hash can make
        // them differ.
        EXPECT_EQ(other.front() == base.front(), c.same) << c.what << ": " << other.front() << " vs " << base.front();
    }
}

} // namespace
