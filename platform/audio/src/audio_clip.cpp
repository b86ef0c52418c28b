/*
 * Loads WAV files into AudioClip objects. loadAsset() reads the whole file into memory and hands
 * the bytes to fromWav(), which walks the chunks, takes the layout from fmt and builds the clip
 * from the first data chunk. The read helpers do no bounds checks, so their callers test sizes
 * first. File problems throw ContentError with the file's name, while bad arguments to the
 * constructor throw std::invalid_argument.
 */
#include "platform/audio/audio_clip.h"

#include "platform/content/content_error.h"

#include <fmt/format.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace engine {

namespace {

// Assembles a little-endian value byte by byte, so neither the host's byte order nor alignment
// matters. Bytes 44 AC 00 00 (hex) give 0xAC44, or 44100. The caller guarantees four bytes from
// `at`.
std::uint32_t read32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t read16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

// Compares exactly four bytes, so a tag shorter than four letters needs its padding space, as in
// "fmt ".
bool tagIs(std::span<const std::uint8_t> b, std::size_t at, const char* tag) {
    return std::memcmp(b.data() + at, tag, 4) == 0;
}

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

struct Format {
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bits = 0;
};

// Accepts only what the sample loop in fromWav() can decode: 16-bit PCM with one or two channels.
Format readFormat(std::span<const std::uint8_t> chunk, const std::string& file) {
    auto refuse = [&file](const std::string& why) { return ContentError(why).inFile(file); };
    // Sixteen bytes cover every field read below, the last being the two bytes at offset 14.
    if (chunk.size() < 16) throw refuse("broken WAV file: the fmt chunk is too short");
    std::uint16_t tag = read16(chunk, 0);
    // The extensible header carries the real format in the first two bytes of its sub-format id.
    if (tag == kFormatExtensible && chunk.size() >= 26) tag = read16(chunk, 24);
    // An extensible header too short to hold a sub-format keeps its own tag and is refused here.
    if (tag != kFormatPcm) throw refuse(fmt::format("unsupported WAV file: format {} is not PCM", tag));
    Format f{read16(chunk, 2), read32(chunk, 4), read16(chunk, 12), read16(chunk, 14)};
    if (f.bits != 16) throw refuse(fmt::format("unsupported WAV file: {}-bit samples, only 16-bit is read", f.bits));
    if (f.channels != 1 && f.channels != 2)
        throw refuse(fmt::format("unsupported WAV file: {} channels, only mono and stereo are read", f.channels));
    // The upper limit exists because the rate is later cast to int.
    if (f.sampleRate == 0 || f.sampleRate > INT32_MAX)
        throw refuse(fmt::format("broken WAV file: a sample rate of {} Hz", f.sampleRate));
    // Two bytes per sample make a frame 2 bytes in mono and 4 in stereo. This also guarantees a
    // non-zero divisor for the whole-frame check in fromWav().
    if (f.blockAlign != f.channels * 2)
        throw refuse(fmt::format("broken WAV file: frames of {} bytes for {} channels", f.blockAlign, f.channels));
    return f;
}

} // namespace

AudioClip::AudioClip(int channels, int sampleRate, std::vector<std::int16_t> samples)
    : channels_(channels), sampleRate_(sampleRate), samples_(std::move(samples)) {
    // Must come before the whole-frame check, which divides by the channel count. An empty sample
    // list passes all three checks and makes a clip of length 0.
    if (channels_ != 1 && channels_ != 2) throw std::invalid_argument("an audio clip is mono or stereo");
    if (sampleRate_ <= 0) throw std::invalid_argument("an audio clip needs a sample rate above 0");
    if (samples_.size() % static_cast<std::size_t>(channels_) != 0)
        throw std::invalid_argument("an audio clip holds whole frames");
}

std::shared_ptr<AudioClip> AudioClip::loadAsset(Assets& assets, const std::string& path) {
    const std::string file = assets.fileOf(path, fileExtension());
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError("missing file").inFile(file);
    // Read whole: a clip is tens of kilobytes, and a character at a time is most of a level's sound load.
    in.seekg(0, std::ios::end);
    // tellg() returns -1 on failure, which the size check below catches before the value is used
    // to allocate the buffer.
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size < 0 || !in) throw ContentError("the file could not be read").inFile(file);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), size);
    // The count comparison catches a read that ends early, which would otherwise leave zeros at
    // the end of the buffer.
    if (in.bad() || in.gcount() != size) throw ContentError("the file could not be read").inFile(file);
    return fromWav(bytes, file);
}

std::shared_ptr<AudioClip> AudioClip::fromWav(std::span<const std::uint8_t> bytes, const std::string& file) {
    // Twelve bytes hold the RIFF tag, a size and the WAVE tag. The size at offset 4 is not
    // consulted; the real byte count sets the bounds.
    if (bytes.size() < 12 || !tagIs(bytes, 0, "RIFF") || !tagIs(bytes, 8, "WAVE"))
        throw ContentError("not a WAV file: no RIFF/WAVE header").inFile(file);
    Format format;
    bool haveFormat = false;
    // Chunks follow the header back to back, each padded to an even size; unknown ones are skipped.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = read32(bytes, at + 4);
        const std::size_t body = at + 8;
        // Compares with the bytes left instead of adding to the offset, so a huge size cannot
        // overflow the sum. After this check the subspan is in range.
        if (size > bytes.size() - body)
            throw ContentError(fmt::format("broken WAV file: a chunk of {} bytes runs past the end ({} left)", size,
                                           bytes.size() - body))
                .inFile(file);
        const auto chunk = bytes.subspan(body, size);
        if (tagIs(bytes, at, "fmt ")) {
            format = readFormat(chunk, file);
            haveFormat = true;
        } else if (tagIs(bytes, at, "data")) {
            if (!haveFormat) throw ContentError("broken WAV file: the data chunk comes before fmt").inFile(file);
            if (size % format.blockAlign != 0)
                throw ContentError(fmt::format("broken WAV file: {} data bytes are not whole frames", size))
                    .inFile(file);
            // Counts samples of all channels together: 8 data bytes in stereo make 4 samples, or 2
            // frames.
            std::vector<std::int16_t> samples(size / 2);
            for (std::size_t i = 0; i < samples.size(); ++i)
                samples[i] = static_cast<std::int16_t>(read16(chunk, 2 * i));
            return std::make_shared<AudioClip>(format.channels, static_cast<int>(format.sampleRate),
                                               std::move(samples));
        }
        // The low bit adds the padding byte of an odd chunk: from offset 12, a 5-byte body starts
        // at 20 and the next chunk at 26. If the last chunk lacks its padding, the offset passes
        // the end and the loop stops.
        at = body + size + (size & 1u);
    }
    throw ContentError(haveFormat ? "broken WAV file: no data chunk" : "broken WAV file: no fmt chunk").inFile(file);
}

} // namespace engine
