#pragma once
#include "platform/render/glyph_source.h"
#include "platform/render/render_frame.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"

#include <string_view>
#include <vector>

namespace engine {

/// Where and how a block of text is set: the rectangle and font size are in the units of the
/// output (screen pixels, or a world canvas's own units), y down.
struct TextBox {
    Rect rect;
    float fontSize = 40.0f;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool wrap = true;
    glm::vec4 color{1.0f};
};

/// Sets UTF-8 text into letter quads: lines break at newlines and, when wrapping, at the last
/// space that keeps a line within the rectangle's width (a single word wider than it breaks
/// between letters); the block of lines is aligned in the rectangle. Letters come from a
/// GlyphSource rasterised at pixelSize and are scaled to fontSize. Keeps its scratch lists, so
/// a steady interface allocates nothing. O(letters).
class TextLayout {
public:
    /// Appends two triangles a visible letter to out.
    void add(std::string_view text, const TextBox& box, int pixelSize, GlyphSource& glyphs, std::vector<UiVertex>& out);

private:
    struct Line {
        std::size_t begin, end; // letters_[begin, end)
        float width;            // pixels
    };
    void breakLines(const TextBox& box, float unitsPerPixel, int pixelSize, GlyphSource& glyphs);

    std::vector<char32_t> letters_;
    std::vector<Line> lines_;
};

/// Decodes UTF-8 into letters, replacing each malformed byte with U+FFFD.
void decodeUtf8(std::string_view text, std::vector<char32_t>& out);

} // namespace engine
