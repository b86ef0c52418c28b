#pragma once
#include <glm/glm.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Input;
}

/// Timed input read from a file, replayed into the engine's input as a finger would give it.
/// One event a line, `#` starts a comment, T is seconds of game time:
/// `T down X Y`, `T move X Y`, `T up`, `T drag X1 Y1 X2 Y2 SECONDS`, `T tap NAME`, `T key NAME`.
/// One finger: a drag that starts while another is under way takes over from it.
class InputScript {
public:
    /// Finds the screen point of the interface widget on the object of that name.
    using WidgetLocator = std::function<std::optional<glm::vec2>(const std::string& name)>;

    /// Reads a script; on a bad line returns false and sets error to "FILE:LINE: reason".
    bool load(const std::string& file, std::string& error);
    bool parse(const std::string& text, const std::string& origin, std::string& error);
    /// Queues everything due by gameTime (seconds); drags move once per call while under way.
    /// A tap on a name without a widget is written to the log as an error line.
    void feed(double gameTime, engine::Input& input, const WidgetLocator& locate);
    bool finished() const { return next_ >= events_.size() && !drag_; }

private:
    struct Event {
        double at;
        enum Kind { Down, Move, Up, Drag, Tap, Key } kind;
        glm::vec2 from{0}, to{0};
        double seconds = 0;
        std::string name;
    };
    std::vector<Event> events_;
    std::optional<Event> drag_; ///< the drag under way; a later one replaces it
    std::size_t next_ = 0;
};
