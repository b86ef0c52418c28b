#pragma once
#include "platform/render/baked_glyph_atlas.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

/// Draws the letters of a TrueType font at each pixel size into one atlas, with their line
/// measures and kerning, as the window draws them (the browser build shows text from it); empty
/// with the reason in error when the font cannot be opened or the letters do not fit.
std::optional<BakedGlyphAtlas> bakeGlyphAtlas(const std::string& fontFile, const std::vector<int>& pixelSizes,
                                              const std::vector<char32_t>& letters, std::string& error);

} // namespace engine
