#pragma once
#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Input;
}

/// Timed input read from a file, replayed into the engine's input as a finger would give it.
/// One event a line, `#` starts a comment, T is seconds of game time:
/// `T down X Y`, `T move X Y`, `T up`, `T drag X1 Y1 X2 Y2 SECONDS`, `T tap NAME`, `T key NAME`,
/// and, as the window's recorder writes them, `T keydown NAME`, `T keyup NAME`, `T pause`,
/// `T resume` (the app lost or regained focus), `T hash 0xHEX` (the state hash at whole second T)
/// and `T end` (the frame the recording stopped at). Lines without a time are the recording's
/// header: `seed N`, `fps N`, `size WxH`, `scene INDEX|NAME`, `memory MB` and `pref KEY=VALUE`, as
/// the command-line options of those names.
/// One finger: a drag that starts while another is under way takes over from it.
class InputScript {
public:
    /// Finds the screen point of the interface widget on the object of that name.
    using WidgetLocator = std::function<std::optional<glm::vec2>(const std::string& name)>;
    /// Told of a recorded loss (true) or return (false) of focus.
    using PauseHandler = std::function<void(bool paused)>;

    /// Reads a script; on a bad line returns false and sets error to "FILE:LINE: reason".
    bool load(const std::string& file, std::string& error);
    bool parse(const std::string& text, const std::string& origin, std::string& error);
    /// Queues everything due by gameTime (seconds); drags move once per call while under way.
    /// A tap on a name without a widget is written to the log as an error line.
    void feed(double gameTime, engine::Input& input, const WidgetLocator& locate, const PauseHandler& pause = {});
    bool finished() const { return next_ >= events_.size() && !drag_; }

    /// The header's settings as command-line arguments ("--seed", "7", "--pref", "K=V", ...), in
    /// file order; empty for a script written by hand.
    const std::vector<std::string>& headerArguments() const { return header_; }
    /// The recorded state hash of each whole second that has one.
    const std::map<long, std::uint64_t>& hashes() const { return hashes_; }
    /// When the recording stopped: the `end` line, else the last timed line; 0 for an empty script.
    double lastTime() const { return end_ ? *end_ : last_; }
    bool hasEnd() const { return end_.has_value(); }

private:
    struct Event {
        double at;
        enum Kind { Down, Move, Up, Drag, Tap, Key, KeyDown, KeyUp, Pause, Resume } kind;
        glm::vec2 from{0}, to{0};
        double seconds = 0;
        std::string name;
    };
    bool parseHeader(const std::string& line);
    std::vector<Event> events_;
    std::optional<Event> drag_; ///< the drag under way; a later one replaces it
    std::size_t next_ = 0;
    std::vector<std::string> header_;
    std::map<long, std::uint64_t> hashes_;
    std::optional<double> end_;
    double last_ = 0;
};
