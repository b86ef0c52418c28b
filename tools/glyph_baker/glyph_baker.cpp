// Bakes the interface font into a glyph atlas file for the browser build, which carries no font
// library: every printable ASCII letter plus every other letter the resources' text files use.
//   glyph_baker FONT.ttf ASSETS-DIR OUT.atlas
#include "platform/backend/sdl.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Sizes the interface's text is drawn from; other sizes scale the nearest one at or above them.
const std::vector<int> bakedSizes = {16, 24, 32, 48, 64, 96};

// Adds every letter of UTF-8 text at or above U+00A0 (the text may hold any bytes).
void addLettersOf(const std::string& text, std::set<char32_t>& letters) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > text.size()) {
            ++i;
            continue;
        }
        char32_t letter = length == 1 ? lead : lead & (0x7F >> length);
        bool whole = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            whole = whole && (next >> 6) == 2;
            letter = (letter << 6) | (next & 0x3F);
        }
        if (whole && letter >= 0xA0) letters.insert(letter);
        i += whole ? length : 1;
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: glyph_baker FONT.ttf ASSETS-DIR OUT.atlas\n");
        return 2;
    }
    std::set<char32_t> letters;
    for (char32_t c = 0x20; c < 0x7F; ++c) letters.insert(c);
    letters.insert(0xFFFD);
    std::error_code ec;
    for (fs::recursive_directory_iterator it(argv[2], ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json") {
            std::ifstream in(it->path(), std::ios::binary);
            addLettersOf(std::string(std::istreambuf_iterator<char>(in), {}), letters);
        }
    if (ec) {
        std::fprintf(stderr, "error: cannot read the resources folder %s: %s\n", argv[2], ec.message().c_str());
        return 1;
    }
    std::string error;
    auto atlas = engine::bakeGlyphAtlas(argv[1], bakedSizes, {letters.begin(), letters.end()}, error);
    if (!atlas) {
        std::fprintf(stderr, "error: %s\n", error.c_str());
        return 1;
    }
    const std::vector<std::uint8_t> bytes = atlas->encode();
    std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
        std::fprintf(stderr, "error: cannot write %s\n", argv[3]);
        return 1;
    }
    std::printf("baked %zu letters at %zu sizes into %s\n", letters.size(), bakedSizes.size(), argv[3]);
    return 0;
}
