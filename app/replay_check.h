#pragma once
#include "app/whole_seconds.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct CommandLine;
class InputScript;
namespace engine {
class Engine;
}

/// What a recording's header says a replay starts from.
struct RecordingStart {
    bool recording = false; ///< the input file has a header (the window's recorder wrote it)
    std::vector<std::pair<std::string, std::int32_t>> prefs; ///< every saved key when recording began
};

/// Applies a recording's header to the command line: its seed, frame rate, screen size, first scene
/// and device memory replace the command line's, and without --seconds or --frames the run lasts as
/// long as the recording. False with the reason ("FILE: header: ...") when the header is bad.
bool applyRecordingHeader(const InputScript& script, const std::string& file, CommandLine& cl, RecordingStart& start,
                          std::string& error);

/// Compares the replay's state hash with the recorded one at each whole second and says where the
/// replay first parted from the recording.
class ReplayCheck {
public:
    explicit ReplayCheck(const std::map<long, std::uint64_t>& recorded) : recorded_(recorded) {}
    /// Checks every whole second reached since the last call that has a recorded hash.
    void afterFrame(engine::Engine& engine, double gameTime);
    /// Prints the outcome; 1 when the replay parted from the recording, else 0.
    int finish() const;

private:
    const std::map<long, std::uint64_t>& recorded_;
    WholeSeconds seconds_;
    int compared_ = 0, differing_ = 0;
    long firstDifference_ = -1;
};
