#pragma once
#include <glm/glm.hpp>

#include <optional>

namespace engine {
class Input;
}

/// One finger on the screen, giving its input through the same pointer queue a touch screen
/// fills: taps at a point, and a held drag whose sideways distance from where it touched down is
/// the steer (a whole screen width is full steer).
class Finger {
public:
    /// Touches down at `anchor` (screen pixels) if it is not down yet, then moves to the point
    /// `steer` x screen width to its side. steer is kept within -maxSteer..maxSteer.
    void hold(engine::Input& input, glm::vec2 anchor, float steer);
    /// Touches down at `anchor` if it is not down yet, then moves to `point` (screen pixels).
    void point(engine::Input& input, glm::vec2 anchor, glm::vec2 point);
    /// Lifts the finger if it is down.
    void lift(engine::Input& input);
    /// A press and a release at point; lifts a held finger first.
    void tap(engine::Input& input, glm::vec2 point);
    bool down() const { return anchor_.has_value(); }

    /// The farthest steer a drag gives while the finger stays on the screen from a centre anchor.
    static constexpr float maxSteer = 0.45f;

private:
    std::optional<glm::vec2> anchor_;
    float last_ = 0.0f;
    glm::vec2 lastPoint_{0.0f};
};
