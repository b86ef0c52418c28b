/*
 * Draws letters with SDL_ttf on first request and packs their ink into one square 8-bit texture,
 * row by row from the top. glyph looks in the cache, picks the size and hands new letters to
 * rasterise, which places them at the pen and marks the touched rows for upload. When the square
 * is full, startAgain empties it and raises the generation, which tells users that earlier places
 * no longer hold. Metrics and kerning have caches of their own.
 */
#include "sdl_glyph_atlas.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

constexpr int padding = 1;   // empty texels around each letter, so filtering never bleeds
constexpr int solidSpan = 4; // the opaque block in the corner
constexpr int largestSize = 512;

std::uint64_t glyphKey(char32_t letter, int pixelSize) {
    // The size fills the upper 32 bits and the letter the lower: 'A' (65) at 32 pixels gives 32 *
    // 2^32 + 65.
    return (static_cast<std::uint64_t>(pixelSize) << 32) | letter;
}

} // namespace

std::unique_ptr<SdlGlyphAtlas> SdlGlyphAtlas::open(const std::string& fontFile, std::string& error) {
    // Started once and kept to the program's end, like the video system.
    static const std::string startFailure =
        TTF_Init() != 0 ? std::string("cannot start the font library: ") + TTF_GetError() : std::string();
    if (!startFailure.empty()) {
        error = startFailure;
        return nullptr;
    }
    std::unique_ptr<SdlGlyphAtlas> atlas(new SdlGlyphAtlas());
    atlas->font_ = TTF_OpenFont(fontFile.c_str(), 32);
    if (!atlas->font_) {
        error = "cannot open the font " + fontFile + ": " + TTF_GetError();
        return nullptr;
    }
    atlas->fontSize_ = 32;
    TTF_SetFontHinting(atlas->font_, TTF_HINTING_LIGHT);
    atlas->pixels_.assign(static_cast<std::size_t>(size) * size, 0);
    // Needs pixels_ at its full size already. It also raises generation_, so the starting value of
    // 1 is set after it.
    atlas->startAgain();
    atlas->generation_ = 1;
    return atlas;
}

SdlGlyphAtlas::~SdlGlyphAtlas() {
    if (font_) TTF_CloseFont(font_);
}

// The one font handle has a single size at a time, so measuring and drawing pass through here
// first. fontSize_ changes only on success, so it keeps naming the last size that was set.
bool SdlGlyphAtlas::useSize(int pixelSize) {
    if (pixelSize < 1 || pixelSize > largestSize) return false;
    if (pixelSize == fontSize_) return true;
    if (TTF_SetFontSize(font_, pixelSize) != 0) return false;
    fontSize_ = pixelSize;
    return true;
}

FontMetrics SdlGlyphAtlas::metrics(int pixelSize) {
    if (auto it = metrics_.find(pixelSize); it != metrics_.end()) return it->second;
    if (!useSize(pixelSize)) return {};
    const FontMetrics m{static_cast<float>(TTF_FontAscent(font_)), static_cast<float>(TTF_FontLineSkip(font_))};
    metrics_.emplace(pixelSize, m);
    return m;
}

float SdlGlyphAtlas::kerning(char32_t left, char32_t right, int pixelSize) {
    if (left > 0xFFFF || right > 0xFFFF) return 0.0f; // the pair key holds two 16-bit letters
    // 'A' before 'V' gives 0x00410056 in the lower half, with the size above it.
    const std::uint64_t key = (static_cast<std::uint64_t>(pixelSize) << 32) | (left << 16) | right;
    if (auto it = kerning_.find(key); it != kerning_.end()) return it->second;
    const float k = useSize(pixelSize) ? static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font_, left, right)) : 0.0f;
    kerning_.emplace(key, k);
    return k;
}

// The result points into glyphs_ and lasts only until startAgain clears it, which a later call for
// a new letter may cause.
const Glyph* SdlGlyphAtlas::glyph(char32_t letter, int pixelSize) {
    const std::uint64_t key = glyphKey(letter, pixelSize);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    if (!useSize(pixelSize)) return nullptr;
    if (!TTF_GlyphIsProvided32(font_, letter)) {
        // A letter the font lacks shows as its replacement mark, or a question mark.
        if (letter == U'?') return nullptr;
        const Glyph* stand = glyph(TTF_GlyphIsProvided32(font_, 0xFFFD) ? 0xFFFD : U'?', pixelSize);
        if (!stand) return nullptr;
        // Copied under the missing letter's own key, so the replacement is looked up once per
        // letter and size while the atlas lasts.
        return &glyphs_.emplace(key, *stand).first->second;
    }
    return rasterise(letter, key);
}

const Glyph* SdlGlyphAtlas::rasterise(char32_t letter, std::uint64_t key) {
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(font_, letter, &minX, &maxX, &minY, &maxY, &advance) != 0) return nullptr;
    Glyph g;
    g.advance = static_cast<float>(advance);
    SDL_Surface* picture = TTF_RenderGlyph32_Blended(font_, letter, SDL_Color{255, 255, 255, 255});
    if (picture && SDL_LockSurface(picture) == 0) {
        // The letter's ink: the smallest box of the picture holding every texel with any cover.
        const auto* rows = static_cast<const std::uint8_t*>(picture->pixels);
        const SDL_PixelFormat* format = picture->format;
        auto alphaAt = [&](int x, int y) {
            Uint32 value = 0;
            // Rows are stepped by pitch, since they may be padded beyond the width, and memcpy
            // reads the pixel without relying on its alignment.
            std::memcpy(&value, rows + static_cast<std::ptrdiff_t>(y) * picture->pitch + x * 4, 4);
            return static_cast<std::uint8_t>((value & format->Amask) >> format->Ashift);
        };
        int x0 = picture->w, y0 = picture->h, x1 = -1, y1 = -1;
        for (int y = 0; y < picture->h; ++y)
            for (int x = 0; x < picture->w; ++x)
                if (alphaAt(x, y)) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x);
                    y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        // x1 is still -1 for a letter without ink, such as a space: it takes no room and is stored
        // with just its advance.
        if (x1 >= 0) {
            const int w = x1 - x0 + 1, h = y1 - y0 + 1;
            // Starts a new row when this one is full. From a fresh pen at (5, 0), a 10 x 12 letter
            // moves penX_ to 16 and rowHeight_ to 12; a wrap then puts the pen at (1, 13).
            if (penX_ + w + padding > size) {
                penX_ = padding;
                penY_ += rowHeight_ + padding;
                rowHeight_ = 0;
            }
            // No height left: every stored letter is dropped, and this one is the first to go into
            // the emptied atlas.
            if (penY_ + h + padding > size) {
                startAgain();
                if (w + 2 * padding > size || penY_ + h + padding > size) {
                    SDL_UnlockSurface(picture);
                    SDL_FreeSurface(picture);
                    return nullptr;
                }
            }
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    pixels_[static_cast<std::size_t>(penY_ + y) * size + static_cast<std::size_t>(penX_ + x)] =
                        alphaAt(x0 + x, y0 + y);
            markDirty(penY_, penY_ + h);
            // Placed by the font's own measures: ink left of the pen by minX, top maxY above the baseline.
            g.offset = {static_cast<float>(minX), static_cast<float>(-maxY)};
            g.size = {static_cast<float>(w), static_cast<float>(h)};
            g.uvMin = glm::vec2(penX_, penY_) / static_cast<float>(size);
            g.uvMax = glm::vec2(penX_ + w, penY_ + h) / static_cast<float>(size);
            penX_ += w + padding;
            rowHeight_ = std::max(rowHeight_, h);
        }
        SDL_UnlockSurface(picture);
    }
    if (picture) SDL_FreeSurface(picture);
    return &glyphs_.emplace(key, g).first->second;
}

// Metrics and kerning stay cached, as they do not depend on places in the atlas. rowHeight_ starts
// at the opaque block's height, so the second row begins below the block even if the first holds
// only tiny letters. Marking all rows makes the next upload replace the old texels too.
void SdlGlyphAtlas::startAgain() {
    glyphs_.clear();
    std::fill(pixels_.begin(), pixels_.end(), std::uint8_t{0});
    for (int y = 0; y < solidSpan; ++y)
        std::fill_n(pixels_.begin() + static_cast<std::ptrdiff_t>(y) * size, solidSpan, std::uint8_t{255});
    penX_ = solidSpan + padding;
    penY_ = 0;
    rowHeight_ = solidSpan;
    markDirty(0, size);
    ++generation_;
}

void SdlGlyphAtlas::markDirty(int begin, int end) {
    // Equal ends mean nothing is waiting. Otherwise one range covers both: rows 10 to 20 and 50 to
    // 60 become 10 to 60, unchanged rows between included.
    if (dirtyBegin_ == dirtyEnd_) {
        dirtyBegin_ = begin;
        dirtyEnd_ = end;
    } else {
        dirtyBegin_ = std::min(dirtyBegin_, begin);
        dirtyEnd_ = std::max(dirtyEnd_, end);
    }
}

} // namespace engine
