/*
 * Builds a whole WAV clip in memory, header first and then the sine samples, and writes it in one
 * go through the test's temporary folder.
 */
#pragma once
#include "tests/support/temp_dir.h"

#include <cmath>
#include <cstdint>
#include <string>

/// Writes a short mono 16-bit sine clip at resources path `path` (".wav" is added).
inline void writeTestWav(const TempDir& dir, const std::string& path, double seconds, int rate = 8000) {
    const std::uint32_t frames = static_cast<std::uint32_t>(seconds * rate);
    std::string data;
    auto put = [&data](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) data.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    data += "RIFF";
    // The RIFF size leaves out its own eight leading bytes: 8000 frames of two bytes give 36 +
    // 16000 = 16036.
    put(36 + frames * 2, 4);
    data += "WAVEfmt ";
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(static_cast<std::uint32_t>(rate), 4);
    put(static_cast<std::uint32_t>(rate * 2), 4);
    put(2, 2);
    put(16, 2);
    data += "data";
    put(frames * 2, 4);
    for (std::uint32_t i = 0; i < frames; ++i)
        put(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.2))), 2);
    dir.write(path + ".wav", data);
}
