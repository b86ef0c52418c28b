#pragma once
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// One line the game wrote to the log.
struct LogEntry {
    LogLevel level;
    std::string text;
};

/// The engine's log: plain lines at three levels. Lines go to the current sink (standard output as
/// "info: TEXT" by default) and, while capture is on, into a list tests can read.
class Log {
public:
    static void info(std::string_view text) { write(LogLevel::Info, text); }
    static void warning(std::string_view text) { write(LogLevel::Warning, text); }
    static void error(std::string_view text) { write(LogLevel::Error, text); }
    static void write(LogLevel level, std::string_view text);

    /// Replaces where lines go; an empty function silences the log. Returns the previous sink.
    using Sink = std::function<void(const LogEntry&)>;
    static Sink setSink(Sink sink);
    /// Writes "info: TEXT" to standard output, the headless program's format.
    static void printToStdout(const LogEntry& entry);
    static const char* levelName(LogLevel level);

    /// Starts keeping every line in memory (tests); clears what was kept.
    static void startCapture();
    static void stopCapture();
    static const std::vector<LogEntry>& captured();
    /// True when some captured line of that level equals text exactly.
    static bool contains(LogLevel level, std::string_view text);
    static int count(LogLevel level);
};

} // namespace engine
