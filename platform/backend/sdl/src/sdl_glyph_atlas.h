// Private to platform/backend/sdl: its own sources (and its tests) include this; nothing else can.
#pragma once
#include "platform/render/glyph_source.h"

#include <SDL_ttf.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

/// Letters of one TrueType font rasterised with SDL2_ttf on first use and packed in rows into an
/// 8-bit alpha atlas, which the renderer uploads when it changed. A 4x4 opaque block in the top
/// left corner serves plain rectangles. When the atlas is full it is emptied and started again
/// (generation() changes). Lookups of known letters, sizes and kerning pairs are a hash probe.
class SdlGlyphAtlas final : public GlyphSource {
public:
    static constexpr int size = 1024;

    /// Opens the font file; null with the reason in error when it cannot.
    static std::unique_ptr<SdlGlyphAtlas> open(const std::string& fontFile, std::string& error);
    ~SdlGlyphAtlas() override;
    SdlGlyphAtlas(const SdlGlyphAtlas&) = delete;
    SdlGlyphAtlas& operator=(const SdlGlyphAtlas&) = delete;

    FontMetrics metrics(int pixelSize) override;
    const Glyph* glyph(char32_t letter, int pixelSize) override;
    float kerning(char32_t left, char32_t right, int pixelSize) override;
    glm::vec2 solidUv() const override { return glm::vec2(2.0f / size); }
    std::uint64_t generation() const override { return generation_; }

    /// size x size alpha texels, rows top first.
    const std::uint8_t* pixels() const { return pixels_.data(); }
    /// Rows changed since the last markUploaded(): [firstDirtyRow, endDirtyRow); empty when equal.
    int firstDirtyRow() const { return dirtyBegin_; }
    int endDirtyRow() const { return dirtyEnd_; }
    void markUploaded() { dirtyBegin_ = dirtyEnd_ = 0; }

private:
    SdlGlyphAtlas() = default;
    bool useSize(int pixelSize);
    const Glyph* rasterise(char32_t letter, std::uint64_t key); // at the font's current size
    void startAgain();
    void markDirty(int begin, int end);

    TTF_Font* font_ = nullptr;
    int fontSize_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    std::unordered_map<std::uint64_t, float> kerning_;
    std::unordered_map<int, FontMetrics> metrics_;
    int penX_ = 0, penY_ = 0, rowHeight_ = 0;
    int dirtyBegin_ = 0, dirtyEnd_ = 0;
    std::uint64_t generation_ = 1;
};

} // namespace engine
