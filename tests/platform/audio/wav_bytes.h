/*
 * Assembles a small sound file in memory whose header fields a test can change before calling
 * str(). The chunks are built first and riff() wraps them last, because their total size goes into
 * the header. Numbers are written low byte first, whatever the machine's own order.
 */
#pragma once
#include <cstdint>
#include <string>

// Builds WAV file bytes for tests: a RIFF header, a fmt chunk and a data chunk of silent frames.
struct WavBytes {
    std::uint16_t format = 1;
    std::uint16_t channels = 1;
    std::uint32_t sampleRate = 8000;
    std::uint16_t bits = 16;
    std::uint32_t frames = 4000;
    bool extensible = false;
    std::string extraChunk; ///< a whole chunk placed between fmt and data

    static void put16(std::string& s, std::uint32_t v) {
        s += static_cast<char>(v & 0xff);
        s += static_cast<char>((v >> 8) & 0xff);
    }
    static void put32(std::string& s, std::uint32_t v) {
        put16(s, v & 0xffff);
        put16(s, v >> 16);
    }
    std::string fmtChunk() const {
        std::string c = "fmt ";
        // The longer form adds a 2-byte length and the 22 bytes it announces, 2 + 4 + 2 + 14, to
        // the plain 16.
        put32(c, extensible ? 40 : 16);
        put16(c, extensible ? 0xFFFE : format);
        put16(c, channels);
        put32(c, sampleRate);
        put32(c, sampleRate * channels * bits / 8);
        put16(c, channels * bits / 8);
        put16(c, bits);
        if (extensible) {
            put16(c, 22);
            put16(c, bits);
            put32(c, 0);
            put16(c, format);
            // The explicit length keeps the zero bytes; without it the string would end at the
            // first one.
            c += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
        }
        return c;
    }
    std::string dataChunk() const {
        std::string c = "data";
        const std::uint32_t bytes = frames * channels * bits / 8;
        put32(c, bytes);
        c += std::string(bytes, '\0');
        return c;
    }
    std::string str() const { return riff(fmtChunk() + extraChunk + dataChunk()); }
    static std::string riff(const std::string& chunks) {
        std::string s = "RIFF";
        // Counts "WAVE" and the chunks but not the 8 bytes before them: 4 + 24 + 8008 = 8036 with
        // the defaults.
        put32(s, static_cast<std::uint32_t>(4 + chunks.size()));
        return s + "WAVE" + chunks;
    }
};
