#pragma once
#include "app/whole_seconds.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

struct CommandLine;
namespace engine {
class Engine;
}

/// Writes what the player does in the window as an input file that `--headless --input FILE`
/// replays frame for frame: a header with the seed, frame rate, screen size, first scene, device
/// memory and every saved key at the start, then each pointer and key event and focus change at
/// the game time of the frame it reached, the state hash of every whole second, and the end.
/// Each frame's lines are flushed, so a crash keeps the recording up to its last frame.
class PlayRecorder {
public:
    /// Opens (and empties) the file; false with the reason when it cannot be written.
    bool open(const std::string& file, std::string& error);
    /// Writes the header: after the --pref values are saved, before the first scene loads.
    void start(engine::Engine& engine, const CommandLine& cl);
    /// Writes the input queued since the last frame; just before the engine steps.
    void beforeStep(engine::Engine& engine);
    /// Notes what input stays queued and writes the hash of each whole second reached.
    void afterStep(engine::Engine& engine);
    /// Writes the end line: the replay stops at the same frame.
    void finish(engine::Engine& engine);

private:
    struct Close {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Close> file_;
    std::string name_;
    std::size_t carried_ = 0;        ///< events still queued after the last frame, already written
    std::uint64_t pauseNotices_ = 0; ///< the engine's count of focus notices already written
    bool resizeWarned_ = false;
    int width_ = 0, height_ = 0;
    WholeSeconds seconds_;
};
