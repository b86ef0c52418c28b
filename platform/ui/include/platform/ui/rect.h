#pragma once
#include <glm/glm.hpp>

namespace engine {

/// An axis-aligned rectangle, min corner to max corner. On screen: pixels, origin top left, y down.
struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    /// Half-open, so a point on the edge between two neighbours is inside exactly one of them.
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
    /// True when the interiors overlap; rectangles that only touch do not.
    bool overlaps(const Rect& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace engine
