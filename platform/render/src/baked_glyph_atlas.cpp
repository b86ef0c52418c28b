/*
 * Serves letters, line measures and kerning from a few baked sizes, and turns such an atlas into
 * bytes and back. encode and decode walk the same sequence: header, each size with its letters and
 * kerning pairs, then the raw texels, so a change to one needs the same change in the other.
 * decode assigns out only after its last check, so a failure leaves it as it was. For lookups,
 * servingSize picks a baked size and a factor, which metrics, glyph and kerning apply to their
 * pixel lengths.
 */
#include "platform/render/baked_glyph_atlas.h"

#include <cstring>

namespace engine {

namespace {

constexpr char magic[4] = {'S', 'P', 'G', 'A'};
constexpr std::uint32_t formatVersion = 1;
constexpr std::uint32_t largestSide = 8192;

// Little-endian writer and a reader that refuses to step past the end.
struct Writer {
    std::vector<std::uint8_t> bytes;
    void u32(std::uint32_t v) {
        // Shifting fixes the byte order on any machine: 0x01020304 goes out as 04 03 02 01.
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void f32(float v) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, 4);
        u32(bits);
    }
};

struct Reader {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
    bool ok = true;
    std::uint32_t u32() {
        // at never passes the end, so the subtraction cannot wrap. A failed read does not move at,
        // so once fewer than four bytes remain every later read fails too and gives 0; callers can
        // read several values and test ok once.
        if (bytes.size() - at < 4) {
            ok = false;
            return 0;
        }
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
        at += 4;
        return v;
    }
    float f32() {
        std::uint32_t bits = u32();
        float v = 0.0f;
        std::memcpy(&v, &bits, 4);
        return v;
    }
};

// Phrased as comparisons that must hold, so a NaN coordinate is refused as well.
bool insideUnit(glm::vec2 uv) { return uv.x >= 0.0f && uv.y >= 0.0f && uv.x <= 1.0f && uv.y <= 1.0f; }

} // namespace

BakedGlyphAtlas::BakedGlyphAtlas(int width, int height, std::vector<std::uint8_t> alpha, glm::vec2 solid,
                                 std::map<int, Size> sizes)
    : width_(width), height_(height), alpha_(std::move(alpha)), solid_(solid), sizes_(std::move(sizes)) {}

std::vector<std::uint8_t> BakedGlyphAtlas::encode() const {
    Writer w;
    w.bytes.insert(w.bytes.end(), magic, magic + 4);
    w.u32(formatVersion);
    w.u32(static_cast<std::uint32_t>(width_));
    w.u32(static_cast<std::uint32_t>(height_));
    w.f32(solid_.x);
    w.f32(solid_.y);
    w.u32(static_cast<std::uint32_t>(sizes_.size()));
    for (const auto& [pixelSize, size] : sizes_) {
        w.u32(static_cast<std::uint32_t>(pixelSize));
        w.f32(size.metrics.ascent);
        w.f32(size.metrics.lineSkip);
        w.u32(static_cast<std::uint32_t>(size.glyphs.size()));
        for (const auto& [letter, g] : size.glyphs) {
            w.u32(letter);
            // decode reads these nine floats in this order.
            for (float v :
                 {g.offset.x, g.offset.y, g.size.x, g.size.y, g.uvMin.x, g.uvMin.y, g.uvMax.x, g.uvMax.y, g.advance})
                w.f32(v);
        }
        w.u32(static_cast<std::uint32_t>(size.kerning.size()));
        for (const auto& [pair, amount] : size.kerning) {
            w.u32(pair.first);
            w.u32(pair.second);
            w.f32(amount);
        }
    }
    // No length is written for the texels; decode expects exactly width x height of them.
    w.bytes.insert(w.bytes.end(), alpha_.begin(), alpha_.end());
    return std::move(w.bytes);
}

bool BakedGlyphAtlas::decode(std::span<const std::uint8_t> bytes, BakedGlyphAtlas& out, std::string& error) {
    Reader r{bytes};
    if (bytes.size() < 4 || std::memcmp(bytes.data(), magic, 4) != 0) {
        error = "not a baked glyph atlas";
        return false;
    }
    r.at = 4;
    if (std::uint32_t version = r.u32(); r.ok && version != formatVersion) {
        error = "a baked glyph atlas of version " + std::to_string(version) + ", not " + std::to_string(formatVersion);
        return false;
    }
    const std::uint32_t width = r.u32(), height = r.u32();
    // Braces evaluate left to right, so x is read before y. The letter fields below rely on this
    // too.
    const glm::vec2 solid{r.f32(), r.f32()};
    const std::uint32_t sizeCount = r.u32();
    // ok is tested first, so a short header, which reads as zeros, is reported as cut short
    // further down rather than as a bad size.
    if (r.ok && (width == 0 || height == 0 || width > largestSide || height > largestSide || !insideUnit(solid))) {
        error = "a baked glyph atlas of " + std::to_string(width) + "x" + std::to_string(height) + " texels";
        return false;
    }
    std::map<int, Size> sizes;
    for (std::uint32_t s = 0; r.ok && s < sizeCount; ++s) {
        const std::uint32_t pixelSize = r.u32();
        Size size;
        size.metrics.ascent = r.f32();
        size.metrics.lineSkip = r.f32();
        const std::uint32_t glyphCount = r.u32();
        // The count comes from the file, so the loop also ends at the first failed read; a huge
        // count cannot outrun the data.
        for (std::uint32_t i = 0; r.ok && i < glyphCount; ++i) {
            const char32_t letter = r.u32();
            Glyph g;
            g.offset = {r.f32(), r.f32()};
            g.size = {r.f32(), r.f32()};
            g.uvMin = {r.f32(), r.f32()};
            g.uvMax = {r.f32(), r.f32()};
            g.advance = r.f32();
            if (r.ok && !(insideUnit(g.uvMin) && insideUnit(g.uvMax))) {
                error = "letter " + std::to_string(letter) + " lies outside the baked glyph atlas";
                return false;
            }
            size.glyphs.emplace(letter, g);
        }
        const std::uint32_t pairCount = r.u32();
        for (std::uint32_t i = 0; r.ok && i < pairCount; ++i) {
            const char32_t left = r.u32(), right = r.u32();
            size.kerning.emplace(std::pair{left, right}, r.f32());
        }
        // Zero must not become a key, since servingSize divides by it, and the upper bound keeps
        // the cast to int in range.
        if (r.ok && (pixelSize == 0 || pixelSize > largestSide)) {
            error = "a baked glyph atlas with letters of " + std::to_string(pixelSize) + " pixels";
            return false;
        }
        // emplace keeps the first entry when a size is listed twice; letters and pairs behave the
        // same.
        sizes.emplace(static_cast<int>(pixelSize), std::move(size));
    }
    const std::size_t texels = static_cast<std::size_t>(width) * height;
    // One byte a texel, and the texels must fill the rest of the file exactly.
    if (!r.ok || bytes.size() - r.at != texels) {
        error = "a baked glyph atlas cut short or with bytes left over";
        return false;
    }
    out = BakedGlyphAtlas(static_cast<int>(width), static_cast<int>(height),
                          std::vector<std::uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(r.at), bytes.end()),
                          solid, std::move(sizes));
    return true;
}

const BakedGlyphAtlas::Size* BakedGlyphAtlas::servingSize(int pixelSize, float& scale) const {
    if (sizes_.empty()) return nullptr;
    // With sizes 16 and 32 baked, a request for 20 takes 32 with factor 0.625, and one for 64
    // finds nothing at or above it, steps back to 32 and gets factor 2.
    auto it = sizes_.lower_bound(pixelSize);
    if (it == sizes_.end()) --it;
    scale = static_cast<float>(pixelSize) / static_cast<float>(it->first);
    return &it->second;
}

FontMetrics BakedGlyphAtlas::metrics(int pixelSize) {
    float k = 1.0f;
    const Size* size = servingSize(pixelSize, k);
    return size ? FontMetrics{size->metrics.ascent * k, size->metrics.lineSkip * k} : FontMetrics{};
}

const Glyph* BakedGlyphAtlas::glyph(char32_t letter, int pixelSize) {
    // The size fills the upper 32 bits and the letter the lower, so each pair has its own key.
    const std::uint64_t key = (static_cast<std::uint64_t>(pixelSize) << 32) | letter;
    if (auto it = scaled_.find(key); it != scaled_.end()) return &it->second;
    float k = 1.0f;
    const Size* size = servingSize(pixelSize, k);
    if (!size) return nullptr;
    auto found = size->glyphs.find(letter);
    // A letter left out of the bake shows as the replacement mark, or a question mark.
    if (found == size->glyphs.end()) found = size->glyphs.find(0xFFFD);
    if (found == size->glyphs.end()) found = size->glyphs.find(U'?');
    if (found == size->glyphs.end()) return nullptr;
    // A copy, so the baked letter keeps its measures. The atlas coordinates are not scaled, as the
    // picture stays where it is.
    Glyph g = found->second;
    g.offset *= k;
    g.size *= k;
    g.advance *= k;
    // Stored under the letter asked for, even if a replacement stands in, so the next request
    // skips the search. Growing an unordered_map does not move its elements, which keeps earlier
    // pointers valid.
    return &scaled_.emplace(key, g).first->second;
}

float BakedGlyphAtlas::kerning(char32_t left, char32_t right, int pixelSize) {
    float k = 1.0f;
    const Size* size = servingSize(pixelSize, k);
    if (!size) return 0.0f;
    // The order of the pair matters, and a pair that is not listed kerns by 0.
    auto it = size->kerning.find({left, right});
    return it == size->kerning.end() ? 0.0f : it->second * k;
}

} // namespace engine
