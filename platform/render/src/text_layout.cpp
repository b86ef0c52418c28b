/*
 * Lays out UTF-8 text as textured quads inside a box. TextLayout::add decodes the bytes into
 * letters_, breakLines cuts those into index ranges with widths in font pixels, and add then walks
 * the ranges, scaling pixels to box units and appending quads. Both letters_ and lines_ are
 * refilled by a later add, and a line's indices only mean something for the letters it was cut
 * from.
 */
#include "platform/render/text_layout.h"

#include <limits>

namespace engine {

namespace {

constexpr char32_t replacement = 0xFFFD;

// A letter without a glyph has no width, matching add, which skips it without advancing the pen.
float advanceOf(GlyphSource& glyphs, char32_t letter, int pixelSize) {
    const Glyph* g = glyphs.glyph(letter, pixelSize);
    return g ? g->advance : 0.0f;
}

} // namespace

void decodeUtf8(std::string_view text, std::vector<char32_t>& out) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char lead = p[i];
        // Continuation bytes promised by the lead's top bits, or -1 for a byte that cannot start a
        // letter: 0xC3 gives 1, 0xE2 gives 2.
        int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= n) {
            out.push_back(replacement);
            ++i;
            continue;
        }
        // The mask strips the length bits: 0xC3 leaves 3, and a following 0xA9 makes (3 << 6) |
        // 0x29 = 0xE9.
        char32_t letter = extra == 0 ? lead : lead & (0x3F >> extra);
        bool whole = true;
        for (int k = 1; k <= extra; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) {
                whole = false;
                break;
            }
            letter = (letter << 6) | (p[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values past the last code point are not letters.
        static constexpr char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
        if (!whole || letter < smallest[extra] || (letter >= 0xD800 && letter <= 0xDFFF) || letter > 0x10FFFF) {
            out.push_back(replacement);
            // Skip only the lead, so a valid letter inside the broken sequence is still read: 0xC3
            // then 'A' gives a replacement and 'A'.
            ++i;
            continue;
        }
        out.push_back(letter);
        i += static_cast<std::size_t>(extra) + 1;
    }
}

void TextLayout::breakLines(const TextBox& box, float unitsPerPixel, int pixelSize, GlyphSource& glyphs) {
    lines_.clear();
    // The box width in font pixels; the small slack keeps rounding from wrapping text that just
    // fits.
    const float widest = box.wrap ? box.rect.size().x / unitsPerPixel + 1e-3f : std::numeric_limits<float>::infinity();
    const std::size_t none = std::numeric_limits<std::size_t>::max();
    auto widthOf = [&](std::size_t begin, std::size_t end) {
        float w = 0.0f;
        for (std::size_t i = begin; i < end; ++i)
            w += advanceOf(glyphs, letters_[i], pixelSize) +
                 (i > begin ? glyphs.kerning(letters_[i - 1], letters_[i], pixelSize) : 0.0f);
        return w;
    };
    std::size_t begin = 0, lastSpace = none;
    float width = 0.0f, widthAtSpace = 0.0f;
    for (std::size_t i = 0; i < letters_.size(); ++i) {
        const char32_t letter = letters_[i];
        if (letter == U'\n') {
            lines_.push_back({begin, i, width});
            begin = i + 1;
            width = 0.0f;
            lastSpace = none;
            continue;
        }
        float step = advanceOf(glyphs, letter, pixelSize) +
                     (i > begin ? glyphs.kerning(letters_[i - 1], letter, pixelSize) : 0.0f);
        // A space never starts a new line, it may hang past the edge. Requiring i > begin keeps at
        // least one letter per line, however narrow the box.
        if (letter != U' ' && i > begin && width + step > widest) {
            if (lastSpace != none) {
                // The space itself belongs to neither line. With advances of 10, no kerning and a
                // limit of 45, "ab cd" breaks at 'd': the first line is "ab", width 20, and the
                // next starts at 'c'.
                lines_.push_back({begin, lastSpace, widthAtSpace});
                begin = lastSpace + 1;
            } else {
                lines_.push_back({begin, i, width});
                // No space to break at, so the word is cut before this letter.
                begin = i;
            }
            lastSpace = none;
            // Measured afresh because letters after the space move to the new line, whose first
            // letter has no kerning before it.
            width = widthOf(begin, i);
            step = advanceOf(glyphs, letter, pixelSize) +
                   (i > begin ? glyphs.kerning(letters_[i - 1], letter, pixelSize) : 0.0f);
        }
        if (letter == U' ') {
            lastSpace = i;
            widthAtSpace = width;
        }
        width += step;
    }
    // Pushed even when empty, so a trailing newline adds a blank line to the block height.
    lines_.push_back({begin, letters_.size(), width});
}

void TextLayout::add(std::string_view text, const TextBox& box, int pixelSize, GlyphSource& glyphs,
                     std::vector<UiVertex>& out) {
    letters_.clear();
    decodeUtf8(text, letters_);
    // Also keeps k above zero, which breakLines divides by.
    if (letters_.empty() || pixelSize <= 0 || box.fontSize <= 0.0f) return;
    const float k = box.fontSize / static_cast<float>(pixelSize);
    const FontMetrics metrics = glyphs.metrics(pixelSize);
    breakLines(box, k, pixelSize, glyphs);

    // Values run row by row: 5 is column 2, row 1, so right and middle.
    const int alignment = static_cast<int>(box.alignment);
    const float across = static_cast<float>(alignment % 3) * 0.5f; // 0 left, 0.5 centre, 1 right
    const float down = static_cast<float>(alignment / 3) * 0.5f;   // 0 top, 0.5 middle, 1 bottom
    const glm::vec2 size = box.rect.size();
    const float blockHeight = static_cast<float>(lines_.size()) * metrics.lineSkip * k;
    const float top = box.rect.min.y + (size.y - blockHeight) * down;
    for (std::size_t l = 0; l < lines_.size(); ++l) {
        const Line& line = lines_[l];
        float pen = box.rect.min.x + (size.x - line.width * k) * across;
        const float baseline = top + (static_cast<float>(l) * metrics.lineSkip + metrics.ascent) * k;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            // Same kerning rule as breakLines, so the drawn line matches its measured width.
            if (i > line.begin) pen += glyphs.kerning(letters_[i - 1], letters_[i], pixelSize) * k;
            const Glyph* g = glyphs.glyph(letters_[i], pixelSize);
            if (!g) continue;
            // A glyph without area draws nothing but still moves the pen.
            if (g->size.x > 0.0f && g->size.y > 0.0f) {
                const glm::vec2 corner{pen + g->offset.x * k, baseline + g->offset.y * k};
                appendQuad(out, corner, corner + g->size * k, g->uvMin, g->uvMax, box.color);
            }
            pen += g->advance * k;
        }
    }
}

} // namespace engine
