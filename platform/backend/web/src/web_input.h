// Private to platform/backend/web: its own sources include this; nothing else can.
#pragma once
#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace engine {

class Engine;

/// The page's events as they arrive between frames, handed to the engine's input in order at
/// the next frame: the first finger or the left mouse button drives the one pointer (whichever
/// went down first owns it until it lifts) and keys by lower-case name. The page's visibility
/// reaches the engine at once as the app's pause notifications, once per change.
class WebInput {
public:
    enum class Kind { Down, Move, Up, KeyDown, KeyUp };
    struct Event {
        Kind kind;
        glm::vec2 point{0.0f}; // drawable pixels
        std::string key;
    };

    /// Listens on the canvas of that selector (pointer) and the window (keys, visibility).
    explicit WebInput(const std::string& selector);
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    /// Pixels of the drawable per CSS pixel of the canvas, for the positions of later events.
    void setScale(glm::vec2 scale) { scale_ = scale; }
    /// Hands the events that arrived since the last call to the engine, which from then on also
    /// hears of visibility changes as they happen; it must outlive this input.
    void pump(Engine& engine);

    // Called by the page's event callbacks; positions in CSS pixels of the canvas.
    void fingerDown(long finger, glm::vec2 css);
    void fingerMove(long finger, glm::vec2 css);
    void fingerUp(long finger, glm::vec2 css);
    void mouseDown(glm::vec2 css);
    void mouseMove(glm::vec2 css);
    void mouseUp(); // anywhere on the page: the pointer lifts where it last moved
    void key(bool down, const std::string& name);
    void visibility(bool hidden);

private:
    void listen(bool on);

    std::string selector_;
    std::vector<Event> events_;
    glm::vec2 scale_{1.0f};
    bool mouseHeld_ = false;
    bool fingerHeld_ = false;
    long finger_ = 0;
    bool paused_ = false;
    Engine* engine_ = nullptr;
};

/// The engine's name of a key from the page's KeyboardEvent.key: letters in lower case, "space",
/// "left", "return", "escape" and so on, as the window backend names them.
std::string keyNameOf(const std::string& domKey);

} // namespace engine
