/*
 * Sets up a replay from a recording's header and then checks that it stays true to the recording.
 * applyRecordingHeader() runs first, as it settles seed, frame rate, size and length; afterFrame()
 * compares state hashes as whole seconds pass, and finish() turns the tally into an exit code.
 */
#include "app/replay_check.h"

#include "app/command_line.h"
#include "app/input_script.h"
#include "app/state_hash_printer.h"

#include "platform/engine.h"

#include <cmath>
#include <cstdio>
#include <variant>

bool applyRecordingHeader(const InputScript& script, const std::string& file, CommandLine& cl, RecordingStart& start,
                          std::string& error) {
    const std::vector<std::string>& header = script.headerArguments();
    // A script without a header leaves cl and start as they were.
    if (header.empty()) return true;
    // The header's lines are the command-line options of their names, read by the same rules.
    std::vector<char*> argv{const_cast<char*>("spider")};
    // The pointers refer to strings owned by the script, which outlives the parse.
    for (const std::string& word : header) argv.push_back(const_cast<char*>(word.c_str()));
    auto parsed = CommandLine::parse(static_cast<int>(argv.size()), argv.data());
    if (const auto* problem = std::get_if<std::string>(&parsed)) {
        error = file + ": header: " + *problem;
        return false;
    }
    const CommandLine& recorded = std::get<CommandLine>(parsed);
    start.recording = true;
    start.prefs = recorded.prefs;
    // These replace the caller's values even where the header lacks the line; the parser's default
    // is taken then.
    cl.seed = recorded.seed;
    cl.fps = recorded.fps;
    cl.width = recorded.width;
    cl.height = recorded.height;
    cl.scene = recorded.scene;
    if (recorded.memoryMegabytes > 0) engine::SystemInfo::overrideSystemMemorySize(recorded.memoryMegabytes);
    if (!cl.seconds && !cl.frames) {
        // Through the end line's frame; a recording cut short by a crash, through its last line's frame.
        const double frames = std::round(script.lastTime() * cl.fps) + (script.hasEnd() ? 0 : 1);
        cl.frames = static_cast<long>(frames);
    }
    return true;
}

void ReplayCheck::afterFrame(engine::Engine& engine, double gameTime) {
    if (recorded_.empty()) return;
    seconds_.reach(gameTime, [&](long second) {
        const auto it = recorded_.find(second);
        // Seconds without a recorded hash are not counted as compared.
        if (it == recorded_.end()) return;
        ++compared_;
        const std::uint64_t now = StateHashPrinter::hash(engine);
        if (now == it->second) return;
        // Only the first difference is printed, but later ones are still counted for finish().
        if (differing_++ == 0) {
            firstDifference_ = second;
            std::printf("replay: t=%ld differs from the recording: hash 0x%016llx, recorded 0x%016llx\n", second,
                        static_cast<unsigned long long>(now), static_cast<unsigned long long>(it->second));
        }
    });
}

int ReplayCheck::finish() const {
    if (recorded_.empty()) return 0;
    if (differing_ == 0) {
        std::printf("replay: matches the recording at all %d seconds compared\n", compared_);
        return 0;
    }
    std::printf("replay: parted from the recording at t=%ld (%d of %d seconds compared differ)\n", firstDifference_,
                differing_, compared_);
    return 1;
}
