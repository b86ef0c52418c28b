/*
 * Passes each log entry to one replaceable sink and, during capture, also keeps it in a
 * process-wide list that can be searched and counted.
 */
#include "platform/engine/log.h"

#include <cstdio>

namespace engine {
namespace {
struct LogState {
    Log::Sink sink = &Log::printToStdout;
    bool capturing = false;
    std::vector<LogEntry> lines;
};
LogState& state() {
    static LogState s;
    return s;
}
} // namespace

void Log::write(LogLevel level, std::string_view text) {
    LogEntry entry{level, std::string(text)};
    auto& s = state();
    // The sink runs before the entry is moved into the list, so it still sees the text; an empty
    // sink mutes output but not capture.
    if (s.sink) s.sink(entry);
    if (s.capturing) s.lines.push_back(std::move(entry));
}

Log::Sink Log::setSink(Sink sink) {
    auto previous = std::move(state().sink);
    state().sink = std::move(sink);
    return previous;
}

const char* Log::levelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::printToStdout(const LogEntry& entry) {
    std::fprintf(stdout, "%s: %s\n", levelName(entry.level), entry.text.c_str());
    std::fflush(stdout);
}

void Log::startCapture() {
    state().capturing = true;
    state().lines.clear();
}

// The lines stay readable until the next startCapture clears them.
void Log::stopCapture() { state().capturing = false; }

// Refers to the live list, which a later captured write may reallocate.
const std::vector<LogEntry>& Log::captured() { return state().lines; }

bool Log::contains(LogLevel level, std::string_view text) {
    // The whole text must match: "disk" does not find "disk full".
    for (const auto& line : state().lines)
        if (line.level == level && line.text == text) return true;
    return false;
}

int Log::count(LogLevel level) {
    int n = 0;
    for (const auto& line : state().lines)
        if (line.level == level) ++n;
    return n;
}

} // namespace engine
