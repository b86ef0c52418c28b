#include "portrait_frame.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Widest and narrowest shapes the game's interface is laid out for, width over height.
constexpr float widest = 9.0f / 16.0f;
constexpr float narrowest = 9.0f / 21.0f;

} // namespace

PortraitFrame PortraitFrame::within(glm::ivec2 drawable) {
    const glm::ivec2 d = glm::max(drawable, glm::ivec2(1));
    const float shape = static_cast<float>(d.x) / static_cast<float>(d.y);
    PortraitFrame f{{0, 0}, d};
    if (shape > widest) f.size.x = std::max(1, static_cast<int>(std::lround(static_cast<float>(d.y) * widest)));
    else if (shape < narrowest)
        f.size.y = std::max(1, static_cast<int>(std::lround(static_cast<float>(d.x) / narrowest)));
    f.origin = (d - f.size) / 2;
    return f;
}

glm::ivec2 PortraitFrame::topLeft(glm::ivec2 drawable) const {
    return {origin.x, std::max(drawable.y, 1) - origin.y - size.y};
}

} // namespace engine
