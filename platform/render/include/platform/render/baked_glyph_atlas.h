#pragma once
#include "platform/render/glyph_source.h"

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

/// A font's letters drawn ahead of time at a few pixel sizes into one 8-bit alpha atlas, kept in
/// a file, so a program that shows text needs no font library (the browser build). A request for
/// another pixel size is served from the nearest baked size at or above it (or the largest),
/// scaled, so text measures the same at every size while the picture stays sharp.
class BakedGlyphAtlas final : public GlyphSource {
public:
    /// One baked pixel size: its line measures, letters and non-zero kerning pairs.
    struct Size {
        FontMetrics metrics;
        std::map<char32_t, Glyph> glyphs;
        std::map<std::pair<char32_t, char32_t>, float> kerning;
    };

    BakedGlyphAtlas() = default;
    /// An atlas of width x height alpha texels (rows top first) with an opaque texel at solid.
    BakedGlyphAtlas(int width, int height, std::vector<std::uint8_t> alpha, glm::vec2 solid, std::map<int, Size> sizes);

    /// The file's bytes as an atlas; false with the reason in error when they are not a whole,
    /// well-formed atlas file (nothing read past its end, every letter inside the picture).
    static bool decode(std::span<const std::uint8_t> bytes, BakedGlyphAtlas& out, std::string& error);
    /// The bytes of the file decode() reads.
    std::vector<std::uint8_t> encode() const;

    FontMetrics metrics(int pixelSize) override;
    const Glyph* glyph(char32_t letter, int pixelSize) override;
    float kerning(char32_t left, char32_t right, int pixelSize) override;
    glm::vec2 solidUv() const override { return solid_; }
    std::uint64_t generation() const override { return 1; } // never emptied

    int width() const { return width_; }
    int height() const { return height_; }
    const std::uint8_t* pixels() const { return alpha_.data(); }
    const std::map<int, Size>& sizes() const { return sizes_; }

private:
    // The baked size serving pixelSize and the factor from it to pixelSize; null when empty.
    const Size* servingSize(int pixelSize, float& scale) const;

    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> alpha_;
    glm::vec2 solid_{0.0f};
    std::map<int, Size> sizes_;
    std::unordered_map<std::uint64_t, Glyph> scaled_; // handed out by glyph(), stable until destroyed
};

} // namespace engine
