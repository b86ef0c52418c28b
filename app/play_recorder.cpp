/*
 * Turns a live session into script lines that InputScript can read back. open() must succeed
 * before anything else, as the other methods use the file unchecked; start() then writes the
 * header, beforeStep() and afterStep() go around each engine step, and finish() closes the script.
 * Two counters carried between frames, for queued events and focus notices, keep anything from
 * being written twice.
 */
#include "app/play_recorder.h"

#include "app/command_line.h"
#include "app/state_hash_printer.h"

#include "platform/engine.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>

bool PlayRecorder::open(const std::string& file, std::string& error) {
    file_.reset(std::fopen(file.c_str(), "w"));
    if (!file_) {
        error = file + ": cannot write the recording: " + std::strerror(errno);
        return false;
    }
    name_ = file;
    return true;
}

void PlayRecorder::start(engine::Engine& engine, const CommandLine& cl) {
    std::FILE* f = file_.get();
    const glm::ivec2 size = engine.input().screenSize();
    // Kept so that beforeStep() can notice a resize; the header has room for one size only.
    width_ = size.x;
    height_ = size.y;
    std::fprintf(f, "# spider recording: replay it with spider --headless --input FILE\n");
    std::fprintf(f, "seed %u\nfps %d\nsize %dx%d\n", cl.seed, cl.fps, size.x, size.y);
    if (!cl.scene.empty()) std::fprintf(f, "scene %s\n", cl.scene.c_str());
    std::fprintf(f, "memory %d\n", engine::SystemInfo::systemMemorySize());
    for (const auto& [key, value] : engine.prefs().all()) std::fprintf(f, "pref %s=%d\n", key.c_str(), value);
    std::fflush(f);
}

void PlayRecorder::beforeStep(engine::Engine& engine) {
    std::FILE* f = file_.get();
    // %.17g: the replay reads back the very time this frame had, so each event lands on its frame.
    const double t = engine.time().unscaledTime;
    // Every notice since the last frame, in order: the last one left the engine as it is now, and
    // each one before it said the opposite of the one after it.
    const std::uint64_t notices = engine.pauseNotices() - pauseNotices_;
    pauseNotices_ = engine.pauseNotices();
    // Counts down to 0, the newest notice, so even i match the present state and odd i are its
    // opposite. Three notices with the engine now paused give pause, resume, pause.
    for (std::uint64_t i = notices; i-- > 0;) {
        const bool paused = (i % 2 == 0) == engine.paused();
        std::fprintf(f, "%.17g %s\n", t, paused ? "pause" : "resume");
    }
    const auto& queued = engine.input().queued();
    // Events left over from the last frame sit at the front and are already written. If 2 stayed
    // queued and 1 arrived, only index 2 is written. Nine digits are enough to restore a float
    // exactly.
    for (std::size_t i = carried_; i < queued.size(); ++i) {
        const engine::Input::Event& e = queued[i];
        switch (e.kind) {
        case engine::Input::Event::Down: std::fprintf(f, "%.17g down %.9g %.9g\n", t, e.at.x, e.at.y); break;
        case engine::Input::Event::Move: std::fprintf(f, "%.17g move %.9g %.9g\n", t, e.at.x, e.at.y); break;
        case engine::Input::Event::Up: std::fprintf(f, "%.17g up\n", t); break;
        case engine::Input::Event::KeyDown: std::fprintf(f, "%.17g keydown %s\n", t, e.key.c_str()); break;
        case engine::Input::Event::KeyUp: std::fprintf(f, "%.17g keyup %s\n", t, e.key.c_str()); break;
        }
    }
    const glm::ivec2 size = engine.input().screenSize();
    if ((size.x != width_ || size.y != height_) && !resizeWarned_) {
        resizeWarned_ = true;
        engine::Log::warning(fmt::format("the window changed size while recording: {} replays at {}x{}, so the "
                                         "replay parts from here",
                                         name_, width_, height_));
    }
}

void PlayRecorder::afterStep(engine::Engine& engine) {
    // Must be read after the step, when the queue holds only what the engine did not take.
    carried_ = engine.input().queuedEvents();
    seconds_.reach(engine.time().unscaledTime, [&](long second) {
        std::fprintf(file_.get(), "%ld hash 0x%016llx\n", second,
                     static_cast<unsigned long long>(StateHashPrinter::hash(engine)));
    });
    std::fflush(file_.get());
}

void PlayRecorder::finish(engine::Engine& engine) {
    std::fprintf(file_.get(), "%.17g end\n", engine.time().unscaledTime);
    std::fflush(file_.get());
}
