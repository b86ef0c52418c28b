#pragma once
#include <glm/glm.hpp>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

/// The key name under which backends report the secondary pointer button (a mouse's right button).
inline constexpr const char* kSecondaryButton = "mouse right";

/// Pointer, keys and named virtual axes. The pointer is mouse button 0 or the first touch, in
/// screen pixels with the origin at the top left. Backends queue events; each frame applies them,
/// at most one press and one release of the same button per frame so a quick tap is never lost.
class Input {
public:
    bool pointerDown() const { return pointerDown_; } ///< went down this frame
    bool pointerHeld() const { return pointerHeld_; }
    bool pointerUp() const { return pointerUp_; } ///< went up this frame
    glm::vec2 pointerPosition() const { return pointerPosition_; }

    /// Key names are lower case: "space", "escape", "r", "left" ...
    bool keyDown(const std::string& key) const { return keysDown_.count(key) > 0; }
    bool keyHeld(const std::string& key) const { return keysHeld_.count(key) > 0; }
    bool keyUp(const std::string& key) const { return keysUp_.count(key) > 0; }

    /// A named virtual axis ("Horizontal"); 0 until set.
    float axis(const std::string& name) const;
    void setAxis(const std::string& name, float value) { axes_[name] = value; }

    glm::ivec2 screenSize() const { return screenSize_; }
    void setScreenSize(glm::ivec2 size) { screenSize_ = size; }

    void queuePointerDown(glm::vec2 at) { queue_.push_back({Event::Down, at, {}}); }
    void queuePointerMove(glm::vec2 at) { queue_.push_back({Event::Move, at, {}}); }
    void queuePointerUp() { queue_.push_back({Event::Up, {}, {}}); }
    void queueKeyDown(const std::string& key) { queue_.push_back({Event::KeyDown, {}, key}); }
    void queueKeyUp(const std::string& key) { queue_.push_back({Event::KeyUp, {}, key}); }
    /// One queued pointer or key event.
    struct Event {
        enum Kind { Down, Move, Up, KeyDown, KeyUp } kind;
        glm::vec2 at;
        std::string key;
    };
    /// Events queued for coming frames.
    std::size_t queuedEvents() const { return queue_.size(); }
    /// The queue itself, oldest first: new events are appended, each frame takes from the front.
    const std::vector<Event>& queued() const { return queue_; }
    /// Applies queued events for a new frame. Called by the engine at the start of every frame.
    void beginFrame();

private:
    std::vector<Event> queue_;
    bool pointerDown_ = false, pointerHeld_ = false, pointerUp_ = false;
    glm::vec2 pointerPosition_{0.0f};
    std::set<std::string> keysDown_, keysHeld_, keysUp_;
    std::map<std::string, float> axes_;
    glm::ivec2 screenSize_{1080, 1920};
};

/// The current engine's input.
Input& input();

} // namespace engine
