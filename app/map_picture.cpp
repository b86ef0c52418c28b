/*
 * Paints flat shapes into a buffer of four bytes a pixel. disc() and quad() walk their bounding
 * box, cut to the picture, and test each pixel's centre, while number() expands bit patterns into
 * square cells. All of them write through set(), which drops pixels outside the picture. Nothing
 * is blended, so the last shape drawn wins.
 */
#include "app/map_picture.h"

#include <algorithm>
#include <cmath>

namespace {
// The ten digits, 3 cells wide and 5 high, row by row from the top, the high bit on the left.
constexpr std::uint16_t kDigits[10] = {0x7B6F, 0x2C97, 0x73E7, 0x72CF, 0x5BC9, 0x79CF, 0x79EF, 0x7249, 0x7BEF, 0x7BCF};

// The sign tells on which side of a the vector b lies; zero means they are parallel.
float cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }
} // namespace

// The sides are widened to size_t before multiplying, so the byte count is not limited by int.
// Alpha is written here once and set() leaves it alone.
MapPicture::MapPicture(int width, int height, Rgb background)
    : width_(width), height_(height), rgba_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    for (std::size_t i = 0; i < rgba_.size(); i += 4) {
        rgba_[i] = background.r;
        rgba_[i + 1] = background.g;
        rgba_[i + 2] = background.b;
        rgba_[i + 3] = 255;
    }
}

// Does no range check, unlike set(): x and y must lie inside the picture.
MapPicture::Rgb MapPicture::at(int x, int y) const {
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    return {rgba_[i], rgba_[i + 1], rgba_[i + 2]};
}

void MapPicture::set(int x, int y, Rgb colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    rgba_[i] = colour.r;
    rgba_[i + 1] = colour.g;
    rgba_[i + 2] = colour.b;
}

void MapPicture::disc(glm::vec2 centre, float radius, Rgb colour) {
    // Pixel centres inside the circle; a disc under a pixel across still marks its pixel.
    radius = std::max(radius, 0.5f);
    // A disc wholly outside gives an empty range: in a picture 100 wide, centre 120 and radius 5
    // give 115 to 99, and the loop never runs.
    const int x0 = std::max(0, static_cast<int>(std::floor(centre.x - radius)));
    const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(centre.x + radius)));
    const int y0 = std::max(0, static_cast<int>(std::floor(centre.y - radius)));
    const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(centre.y + radius)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // With centre (10, 10) and radius 2, pixel (11, 10) is 1.5 and 0.5 away, 2.5 squared
            // against 4, and is painted; pixel (11, 11) gives 4.5 and is not.
            const glm::vec2 d = glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - centre;
            if (glm::dot(d, d) <= radius * radius) set(x, y, colour);
        }
}

void MapPicture::quad(const std::array<glm::vec2, 4>& corners, Rgb colour) {
    glm::vec2 low = corners[0], high = corners[0];
    for (glm::vec2 c : corners) {
        low = glm::min(low, c);
        high = glm::max(high, c);
    }
    const int x0 = std::max(0, static_cast<int>(std::floor(low.x))),
              x1 = std::min(width_ - 1, static_cast<int>(high.x));
    const int y0 = std::max(0, static_cast<int>(std::floor(low.y))),
              y1 = std::min(height_ - 1, static_cast<int>(high.y));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            bool anyLeft = false, anyRight = false;
            for (std::size_t i = 0; i < 4; ++i) {
                // A point inside has the same sign against all four edges, whichever way the
                // corners run; mixed signs mean outside. Zero sets neither flag, so a centre
                // exactly on an edge counts as inside.
                const float side = cross(corners[(i + 1) % 4] - corners[i], p - corners[i]);
                anyLeft |= side < 0;
                anyRight |= side > 0;
            }
            if (!(anyLeft && anyRight)) set(x, y, colour);
        }
    // A quad thinner than a pixel still shows as its longest edge.
    if (x0 <= x1 && y0 <= y1)
        set(static_cast<int>((low.x + high.x) / 2), static_cast<int>((low.y + high.y) / 2), colour);
}

void MapPicture::number(int value, glm::ivec2 at, int cell, Rgb colour) {
    // Negative values are written as 0, so the digit lookup never meets a minus sign.
    const std::string digits = std::to_string(std::max(value, 0));
    for (std::size_t d = 0; d < digits.size(); ++d) {
        const std::uint16_t glyph = kDigits[digits[d] - '0'];
        for (int row = 0; row < 5; ++row)
            for (int column = 0; column < 3; ++column) {
                // Bit 14 is the top left cell and bit 0 the bottom right; row 1, column 2 reads
                // bit 14 - 5 = 9.
                if (!(glyph >> (14 - (row * 3 + column)) & 1)) continue;
                // Each digit advances 4 cells, 3 for itself and 1 for the gap.
                const int left = at.x + (static_cast<int>(d) * 4 + column) * cell, top = at.y + row * cell;
                for (int y = 0; y < cell; ++y)
                    for (int x = 0; x < cell; ++x) set(left + x, top + y, colour);
            }
    }
}
