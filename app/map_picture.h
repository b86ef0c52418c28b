#pragma once
#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

/// An RGBA picture drawn with flat shapes, for maps: discs, convex quads and small numbers.
/// Shapes are clipped to the picture; each costs the pixels of its bounding box.
class MapPicture {
public:
    using Rgb = glm::u8vec3;
    MapPicture(int width, int height, Rgb background);
    int width() const { return width_; }
    int height() const { return height_; }
    /// The colour at a pixel (for tests).
    Rgb at(int x, int y) const;
    void disc(glm::vec2 centre, float radius, Rgb colour);
    /// A convex quad given in order around its edge (either direction).
    void quad(const std::array<glm::vec2, 4>& corners, Rgb colour);
    /// Digits 3x5 cells of `cell` pixels each, the first one's top left at `at`.
    void number(int value, glm::ivec2 at, int cell, Rgb colour);
    /// The RGBA bytes, rows from the top down.
    const std::vector<std::uint8_t>& rgba() const { return rgba_; }

private:
    void set(int x, int y, Rgb colour);
    int width_, height_;
    std::vector<std::uint8_t> rgba_;
};
