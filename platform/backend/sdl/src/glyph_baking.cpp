/*
 * Turns a font file into a self-contained atlas by taking a temporary SdlGlyphAtlas through the
 * requested sizes and letters, then copying its texels and tables out before it is destroyed. A
 * font that does not open, or an atlas that restarted midway, gives no result.
 */
#include "platform/backend/sdl/glyph_baking.h"

#include "sdl_glyph_atlas.h"

namespace engine {

std::optional<BakedGlyphAtlas> bakeGlyphAtlas(const std::string& fontFile, const std::vector<int>& pixelSizes,
                                              const std::vector<char32_t>& letters, std::string& error) {
    std::unique_ptr<SdlGlyphAtlas> atlas = SdlGlyphAtlas::open(fontFile, error);
    if (!atlas) return std::nullopt;
    const std::uint64_t generation = atlas->generation();
    std::map<int, BakedGlyphAtlas::Size> sizes;
    for (int pixelSize : pixelSizes) {
        BakedGlyphAtlas::Size& size = sizes[pixelSize];
        size.metrics = atlas->metrics(pixelSize);
        for (char32_t letter : letters) {
            // Copied by value, because a later letter can restart the atlas and clear the entry
            // behind g. A letter that yields no glyph is left out.
            if (const Glyph* g = atlas->glyph(letter, pixelSize)) size.glyphs.emplace(letter, *g);
            // Tries each ordered pair, so 100 letters mean 10,000 lookups a size; only non-zero
            // kerning is stored.
            for (char32_t right : letters)
                if (float k = atlas->kerning(letter, right, pixelSize); k != 0.0f)
                    size.kerning.emplace(std::pair{letter, right}, k);
        }
    }
    // An atlas that filled up started again and dropped the letters drawn before.
    if (atlas->generation() != generation) {
        error = "the letters do not fit one atlas of " + std::to_string(SdlGlyphAtlas::size) + " texels a side";
        return std::nullopt;
    }
    const std::uint8_t* pixels = atlas->pixels();
    return BakedGlyphAtlas(SdlGlyphAtlas::size, SdlGlyphAtlas::size,
                           std::vector<std::uint8_t>(pixels, pixels + SdlGlyphAtlas::size * SdlGlyphAtlas::size),
                           atlas->solidUv(), std::move(sizes));
}

} // namespace engine
