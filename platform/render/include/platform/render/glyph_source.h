#pragma once
#include <glm/glm.hpp>

#include <cstdint>

namespace engine {

/// A letter's picture in the interface atlas, at one pixel size.
struct Glyph {
    glm::vec2 offset{0.0f}; ///< from the pen on the baseline to the picture's top-left corner, pixels (y down)
    glm::vec2 size{0.0f};   ///< of the picture, pixels; zero for blanks
    glm::vec2 uvMin{0.0f}, uvMax{0.0f};
    float advance = 0.0f; ///< how far the pen moves on, pixels
};

/// Line measures of the font at one pixel size.
struct FontMetrics {
    float ascent = 0.0f;   ///< baseline below the top of a line, pixels
    float lineSkip = 0.0f; ///< from one baseline to the next, pixels
};

/// Where text layout gets its letters: the window backend rasterises them into the interface
/// atlas on first use. Pointers stay valid until the atlas is started again (generation()).
class GlyphSource {
public:
    virtual ~GlyphSource() = default;
    virtual FontMetrics metrics(int pixelSize) = 0;
    /// The letter at that size; null when the font cannot draw it at all.
    virtual const Glyph* glyph(char32_t letter, int pixelSize) = 0;
    /// Extra pen movement between two letters, pixels (usually negative or 0).
    virtual float kerning(char32_t left, char32_t right, int pixelSize) = 0;
    /// An atlas coordinate that is fully opaque, for plain rectangles.
    virtual glm::vec2 solidUv() const = 0;
    /// Changes whenever the atlas was emptied to make room, which drops every glyph handed out.
    virtual std::uint64_t generation() const = 0;
};

} // namespace engine
