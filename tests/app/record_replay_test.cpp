// Play recorded in the window (driven by an input file under a virtual display when no display is
// at hand) replays headless frame for frame, and a replay that parts from it says where.
#include "tests/support/picture.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A file that cannot be opened reads as an empty string.
std::string read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A newline at the end of the text adds no empty entry, so the last entry is the last written
// line.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// What a player does: starts the run, steers both ways with drags, then with a press held by hand.
const char* const kPlayerInput = "0.4 tap PlayButton\n"
                                 "0.8 drag 270 700 430 700 0.6\n"
                                 "1.8 drag 430 700 110 700 0.9\n"
                                 "3.2 down 200 650\n"
                                 "3.4 move 380 650\n"
                                 "3.6 up\n";

// The suite makes one recording and its tests only read it; a test that needs a changed recording
// writes a copy. The shared state sits in static locals behind accessor functions, built at first
// use. Without a display only skipReason() is filled and dir() stays null, so SetUp() must skip
// before anything touches dir().
class RecordReplayTest : public ::testing::Test {
protected:
    // One recording for every test here: the window plays on real time.
    static void SetUpTestSuite() {
        std::string reason;
        if (!displayWrapper(wrapper(), reason)) {
            skipReason() = reason;
            return;
        }
        dir() = std::make_unique<TempDir>();
        dir()->write("player.txt", kPlayerInput);
        // The window run keeps its save in a folder of its own, so a replay cannot pick up
        // progress from it and has to start from what the recording's header says.
        const ProgramRun run = runCommand(
            wrapper() + "env LIBGL_ALWAYS_SOFTWARE=1 " + spiderProgram() + " --record " + recording().string() +
            " --input " + (dir()->path() / "player.txt").string() + " --data-dir " + (dir()->path() / "save").string() +
            " --scene Level --pref Level=2 --seed 5 --size 540x960 --seconds 5 2>/dev/null");
        recordRun() = run;
    }
    // Destroys the folder object when the suite ends instead of leaving it to static destruction
    // at program exit. The pointer is null here if the suite was skipped, which reset() accepts.
    static void TearDownTestSuite() { dir().reset(); }
    void SetUp() override {
        if (!skipReason().empty()) GTEST_SKIP() << skipReason();
        // A fatal failure in SetUp() keeps the test body from running, so no test works on a
        // recording that was not completed.
        ASSERT_EQ(recordRun().exitCode, 0) << recordRun().output;
    }

    static std::string& wrapper() {
        static std::string w;
        return w;
    }
    static std::string& skipReason() {
        static std::string r;
        return r;
    }
    static std::unique_ptr<TempDir>& dir() {
        static std::unique_ptr<TempDir> d;
        return d;
    }
    static ProgramRun& recordRun() {
        static ProgramRun r;
        return r;
    }
    // Dereferences dir(), so it may be called only once SetUpTestSuite() has made the folder.
    static std::filesystem::path recording() { return dir()->path() / "recording.txt"; }

    // Replays a recording headless into an empty data folder.
    ProgramRun replay(const std::filesystem::path& file, const std::string& extra = "") {
        return runSpider("--headless --input " + file.string() + " --data-dir " + (dir()->path() / "replay").string() +
                         " " + extra);
    }
};

TEST_F(RecordReplayTest, TheRecordingReplaysHeadlessWithTheSameStateEverySecond) {
    const std::vector<std::string> recorded = lines(read(recording()));
    auto has = [&](const std::string& line) {
        return std::find(recorded.begin(), recorded.end(), line) != recorded.end();
    };
    for (const char* header : {"seed 5", "fps 60", "size 540x960", "scene Level", "pref Level=2"})
        EXPECT_TRUE(has(header)) << header << " in\n" << read(recording());
    int downs = 0, moves = 0, ups = 0;
    std::vector<std::string> hashes;
    for (const std::string& line : recorded) {
        downs += line.find(" down ") != std::string::npos;
        moves += line.find(" move ") != std::string::npos;
        // The word must end the line, as in "3.6 up". The length check comes first because size()
        // is unsigned and a short line would wrap around in the subtraction.
        ups += line.size() > 3 && line.compare(line.size() - 3, 3, " up") == 0;
        // Turns a recorded line into the form the replay prints: "3 hash 0x1f" becomes "hash: t=3
        // 0x1f". The 6 skips " hash " and keeps the 0x.
        if (const auto at = line.find(" hash 0x"); at != std::string::npos)
            hashes.push_back("hash: t=" + line.substr(0, at) + " " + line.substr(at + 6));
    }
    EXPECT_EQ(downs, 4) << "the tap, the two drags and the press each went down once";
    EXPECT_EQ(ups, 4);
    // The two drags last 0.6 s and 0.9 s, about 90 frames at 60 frames a second, so the bound
    // leaves room for a window that runs slower.
    EXPECT_GT(moves, 60) << "the drags moved the finger every frame";
    ASSERT_EQ(hashes.size(), 6u) << "a hash for each whole second from 0 to 5";
    // One repeated value among the six is allowed.
    EXPECT_GE(std::set<std::string>(hashes.begin(), hashes.end()).size(), 5u) << "the run moved";
    EXPECT_NE(recorded.back().find(" end"), std::string::npos) << recorded.back();

    const ProgramRun run = replay(recording(), "--trace-hash");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("replay: matches the recording at all 6 seconds compared"), std::string::npos)
        << run.output;
    // The newline makes the whole hash count; without it a longer value with the same beginning
    // would pass.
    for (const std::string& hash : hashes) EXPECT_NE(run.output.find(hash + "\n"), std::string::npos) << hash;
    EXPECT_FALSE(std::filesystem::exists(dir()->path() / "replay" / "prefs.sqlite")) << "a replay saves nothing";
}

// Each change to a recording, and the first second the replay must report as parted.
TEST_F(RecordReplayTest, AReplayThatPartsFromTheRecordingSaysWhere) {
    const std::string original = read(recording());
    struct Case {
        const char* what;
        std::function<std::string(const std::string&)> change;
        long first, last; // the second reported, within these
    };
    // Swaps one whole line and keeps its newline. The search includes the newline before the line,
    // so start must begin a line that exists and is not the first; in return "3 hash " cannot
    // match inside "13 hash ".
    auto replaceLine = [](const std::string& text, const std::string& start, const std::string& by) {
        std::string out = text;
        const std::size_t at = out.find("\n" + start) + 1;
        out.replace(at, out.find('\n', at) - at, by);
        return out;
    };
    std::string dragDown; // the press that starts the first drag: the second down, after the tap's
    int downs = 0;
    // The counter goes up only on lines with a press, because && skips it otherwise, so exactly
    // the second press is kept.
    for (const std::string& line : lines(original))
        if (line.find(" down ") != std::string::npos && ++downs == 2) dragDown = line;
    ASSERT_FALSE(dragDown.empty());
    // stod reads the leading time and stops at the space. State is compared at whole seconds, so a
    // press at 0.82 can first show at second 1; the case below also accepts second 2, as the
    // steering may take time to tell.
    const long dragSecond = static_cast<long>(std::ceil(std::stod(dragDown)));
    // Changing a hash leaves the play itself alone, so only second 3 can disagree. Changing the
    // starting level alters the state from the outset, so second 0 must already differ.
    const Case cases[] = {
        {"a recorded hash changed", [&](const std::string& t) { return replaceLine(t, "3 hash ", "3 hash 0x1"); }, 3,
         3},
        {"a starting pref changed", [&](const std::string& t) { return replaceLine(t, "pref Level=", "pref Level=5"); },
         0, 0},
        // Without its press the drag moves a finger that is not on the screen: no steering.
        {"a drag's press left out", [&](const std::string& t) { return replaceLine(t, dragDown, "# left out"); },
         dragSecond, dragSecond + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path file = dir()->path() / "changed.txt";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the replay opens the file.
        std::ofstream(file) << c.change(original);
        const ProgramRun run = replay(file);
        // A replay that parts exits with 1, while refused input, as in the header test below,
        // exits with 2.
        EXPECT_EQ(run.exitCode, 1) << run.output;
        const std::size_t at = run.output.find("replay: t=");
        ASSERT_NE(at, std::string::npos) << run.output;
        // The 10 is the length of "replay: t=", and stol stops at the first character after the
        // number.
        const long second = std::stol(run.output.substr(at + 10));
        EXPECT_GE(second, c.first) << run.output;
        EXPECT_LE(second, c.last) << run.output;
        // The closing summary must name the same second as the first report.
        EXPECT_NE(run.output.find("replay: parted from the recording at t=" + std::to_string(second) + " ("),
                  std::string::npos)
            << run.output;
    }
}

// A header value is read by the command line's own rules, so a bad one is refused as the option would be.
TEST(RecordingHeaderTest, ABadHeaderValueIsRefusedWithTheFileAndTheOptionsReason) {
    // This test uses no shared fixture, so it needs neither a display nor the recording and still
    // runs where the tests above are skipped.
    if (spiderProgram().empty()) GTEST_SKIP() << "SPIDER_EXE is not set (run through ctest)";
    const TempDir dir;
    struct Case {
        const char* header;
        const char* error;
    };
    for (const Case& c : {Case{"fps 0", "header: --fps needs a whole number from 1 to 1000"},
                          Case{"size 5x5", "header: --size needs WIDTHxHEIGHT in pixels, e.g. 1080x1920"},
                          Case{"pref Level=x", "header: --pref Level=x: the value must be a 32-bit whole number"},
                          Case{"seed -1", "header: --seed needs a whole number from 0 to 4294967295"}}) {
        SCOPED_TRACE(c.header);
        dir.write("bad.txt", std::string(c.header) + "\n0 up\n");
        const ProgramRun run = runSpider("--headless --input " + (dir.path() / "bad.txt").string());
        EXPECT_EQ(run.exitCode, 2);
        // The whole output is compared, so the refusal must be this single line with nothing
        // printed before or after it.
        EXPECT_EQ(run.output, "error: " + (dir.path() / "bad.txt").string() + ": " + c.error + "\n");
    }
    // Recording is refused together with --headless, and the refusal must come before the file is
    // created.
    const ProgramRun refused = runSpider("--headless --record " + (dir.path() / "r.txt").string());
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "r.txt"));
    // A file that cannot be written is refused before any window opens.
    const std::string unwritable = (dir.path() / "no/such/folder/r.txt").string();
    const ProgramRun unopened = runSpider("--record " + unwritable);
    EXPECT_EQ(unopened.exitCode, 2);
    // rfind with position 0 tests only the beginning of the output, which leaves the reason after
    // the colon free to differ between systems.
    EXPECT_EQ(unopened.output.rfind("error: " + unwritable + ": cannot write the recording: ", 0), 0u)
        << unopened.output;
}

} // namespace
