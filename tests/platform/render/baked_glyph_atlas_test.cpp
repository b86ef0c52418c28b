/*
 * Checks that a baked glyph atlas survives encoding and decoding, answers for sizes it was not
 * baked at, and rejects damaged bytes. smallAtlas builds the same little atlas for the three
 * tests: one writes it and reads it back, one queries it directly, and the last encodes it once
 * and spoils copies of the bytes. The tests share no state, so their order does not matter.
 */
#include "platform/render/baked_glyph_atlas.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace engine;

namespace {

// Two baked sizes of a 4x2 atlas: 'A' and '?' at 10 and 20 pixels, an "AV" kerning pair at 20.
BakedGlyphAtlas smallAtlas() {
    std::map<int, BakedGlyphAtlas::Size> sizes;
    for (int px : {10, 20}) {
        BakedGlyphAtlas::Size& s = sizes[px];
        // Distances grow with k while the texture corners stay fixed, so 'A' advances 7 at size 10
        // and 14 at size 20.
        const float k = px / 10.0f;
        s.metrics = {8.0f * k, 12.0f * k};
        s.glyphs[U'A'] = Glyph{{1.0f * k, -7.0f * k}, {6.0f * k, 7.0f * k}, {0.25f, 0.0f}, {0.5f, 1.0f}, 7.0f * k};
        s.glyphs[U'?'] = Glyph{{0.0f, -7.0f * k}, {5.0f * k, 7.0f * k}, {0.5f, 0.0f}, {0.75f, 1.0f}, 6.0f * k};
    }
    sizes[20].kerning[{U'A', U'V'}] = -2.0f;
    // One byte a pixel: 4 x 2 needs exactly these eight.
    return BakedGlyphAtlas(4, 2, {255, 0, 10, 20, 30, 40, 50, 60}, {0.1f, 0.2f}, std::move(sizes));
}

void expectSameGlyph(const Glyph& a, const Glyph& b) {
    EXPECT_EQ(a.offset, b.offset);
    EXPECT_EQ(a.size, b.size);
    EXPECT_EQ(a.uvMin, b.uvMin);
    EXPECT_EQ(a.uvMax, b.uvMax);
    EXPECT_EQ(a.advance, b.advance);
}

TEST(BakedGlyphAtlas, ReadsBackWhatItWrote) {
    BakedGlyphAtlas written = smallAtlas();
    const std::vector<std::uint8_t> bytes = written.encode();
    BakedGlyphAtlas read;
    std::string error;
    ASSERT_TRUE(BakedGlyphAtlas::decode(bytes, read, error)) << error;
    EXPECT_EQ(read.width(), 4);
    EXPECT_EQ(read.height(), 2);
    EXPECT_EQ(0, std::memcmp(read.pixels(), written.pixels(), 8));
    EXPECT_EQ(read.solidUv(), glm::vec2(0.1f, 0.2f));
    for (int px : {10, 20}) {
        EXPECT_EQ(read.metrics(px).ascent, written.metrics(px).ascent);
        expectSameGlyph(*read.glyph(U'A', px), *written.glyph(U'A', px));
    }
    EXPECT_EQ(read.kerning(U'A', U'V', 20), -2.0f);
    // Encoding again also covers what is not compared above, such as the '?' glyph. It needs
    // encode to write in a fixed order.
    EXPECT_EQ(read.encode(), bytes);
}

// Other sizes come from the nearest baked size at or above them, scaled; past the largest, from
// the largest. Letters left out fall back to '?'.
TEST(BakedGlyphAtlas, ServesEverySizeFromTheNearestBakedOneScaled) {
    BakedGlyphAtlas atlas = smallAtlas();
    struct Case {
        int pixelSize;
        float advance, ascent, kerning;
    } cases[] = {{5, 3.5f, 4.0f, 0.0f}, {10, 7.0f, 8.0f, 0.0f}, {15, 10.5f, 12.0f, -1.5f}, {40, 28.0f, 32.0f, -4.0f}};
    // Size 5 halves the size 10 values, 15 takes three quarters of the size 20 ones (advance 14
    // becomes 10.5, kerning -2 becomes -1.5), and 40 doubles them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pixelSize);
        const Glyph* a = atlas.glyph(U'A', c.pixelSize);
        ASSERT_NE(a, nullptr);
        EXPECT_FLOAT_EQ(a->advance, c.advance);
        EXPECT_FLOAT_EQ(a->size.y, c.advance); // 'A' is as tall as it is wide apart
        EXPECT_FLOAT_EQ(atlas.metrics(c.pixelSize).ascent, c.ascent);
        EXPECT_FLOAT_EQ(atlas.kerning(U'A', U'V', c.pixelSize), c.kerning);
        // Compares addresses: the pointer must hold across the metrics and kerning calls in
        // between.
        EXPECT_EQ(atlas.glyph(U'A', c.pixelSize), a) << "the same letter and size is the same glyph";
    }
    const Glyph* missing = atlas.glyph(U'Z', 10);
    ASSERT_NE(missing, nullptr);
    // The corner tells the letters apart: it starts at 0.5 for '?' and at 0.25 for 'A'.
    EXPECT_EQ(missing->uvMin, atlas.glyph(U'?', 10)->uvMin);
    EXPECT_EQ(BakedGlyphAtlas().glyph(U'A', 10), nullptr);
}

TEST(BakedGlyphAtlas, RefusesFilesThatAreNotWholeAtlases) {
    const std::vector<std::uint8_t> good = smallAtlas().encode();
    // Patches a copy, so good stays intact for the next case. The patch must fit at its offset,
    // because std::copy does not grow the vector.
    auto with = [&](std::size_t at, std::vector<std::uint8_t> patch) {
        std::vector<std::uint8_t> bytes = good;
        std::copy(patch.begin(), patch.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
        return bytes;
    };
    const float outside = 1.5f;
    std::vector<std::uint8_t> outsideBytes(4);
    std::memcpy(outsideBytes.data(), &outside, 4);
    // Comes to 64: 28 bytes of header, 16 for the size, 4 for the letter's code and 16 for its
    // offset and size.
    const std::size_t firstUv = 4 + 4 * 6 + 4 * 4 + 4 + 4 * 4; // header, first size, first letter's offset and size
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"another format", with(0, {'P', 'N', 'G', ' '})},
        {"a later version", with(4, {2, 0, 0, 0})},
        {"cut short", std::vector<std::uint8_t>(good.begin(), good.end() - 1)},
        {"cut inside the letters", std::vector<std::uint8_t>(good.begin(), good.begin() + 40)},
        {"bytes left over",
         [&] {
             auto b = good;
             b.push_back(0);
             return b;
         }()},
        {"a huge picture", with(8, {0xFF, 0xFF, 0xFF, 0x7F})},
        {"letters of a huge size", with(28, {0xFF, 0xFF, 0xFF, 0x7F})},
        {"many more sizes than there are", with(24, {0xFF, 0xFF, 0xFF, 0xFF})},
        {"a letter outside the picture", with(firstUv, outsideBytes)},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so an error text left by an earlier one cannot satisfy the check
        // below.
        BakedGlyphAtlas out;
        std::string error;
        EXPECT_FALSE(BakedGlyphAtlas::decode(c.bytes, out, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

} // namespace
