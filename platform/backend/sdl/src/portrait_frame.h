// Private to platform/backend/sdl: its own sources (and its tests) include this; nothing else can.
#pragma once
#include <glm/glm.hpp>

namespace engine {

/// Where the game's portrait picture sits in a window's drawable area, in pixels with the
/// origin at the bottom left (as OpenGL counts). A window wider than 9:16 (a landscape or square
/// one) gets bars at the sides, one taller than 9:21 bars above and below; between the two, as on
/// phones, the picture fills the window.
struct PortraitFrame {
    glm::ivec2 origin{0};
    glm::ivec2 size{1};

    /// The frame for a drawable of that size (at least one pixel each way). O(1).
    static PortraitFrame within(glm::ivec2 drawable);
    /// The frame's top-left corner in the drawable's pixels counted from its top left, as
    /// pointer events come: what to take off a pointer to put it in the frame's own pixels.
    glm::ivec2 topLeft(glm::ivec2 drawable) const;
};

} // namespace engine
