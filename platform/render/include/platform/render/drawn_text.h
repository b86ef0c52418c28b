#pragma once
#include <glm/glm.hpp>

#include <string>

namespace engine {

/// A text as a frame drew it, for checks on pictures of the frame: what it says, its colour and
/// outline colour (alpha 0: none), whether it floats in the world (a badge) or lies on a screen
/// canvas, and the box around its letters and their outline in screen pixels, origin top left.
struct DrawnText {
    std::string text;
    glm::vec4 color{1.0f};
    glm::vec4 outline{0.0f};
    bool inWorld = false;
    glm::vec2 min{0.0f}, max{0.0f};
};

} // namespace engine
