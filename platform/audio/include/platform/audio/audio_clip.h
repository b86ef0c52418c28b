#pragma once
#include "platform/content/asset.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

/// A sound: 16-bit PCM samples, mono or stereo, interleaved. Loaded from a WAV file of the
/// resources folder by path without ".wav", once per engine.
class AudioClip : public Asset {
public:
    /// A clip made in code; channels must be 1 or 2, sampleRate above 0 and the samples whole frames.
    AudioClip(int channels, int sampleRate, std::vector<std::int16_t> samples);

    static const char* fileExtension() { return ".wav"; }
    /// Reads and parses the WAV file of a resources path; throws ContentError naming the file.
    static std::shared_ptr<AudioClip> loadAsset(Assets& assets, const std::string& path);
    /// Parses the bytes of a RIFF/WAVE file of 16-bit PCM; anything else, or a damaged file, throws
    /// a ContentError naming `file`.
    static std::shared_ptr<AudioClip> fromWav(std::span<const std::uint8_t> bytes, const std::string& file);

    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    /// Samples per channel.
    std::size_t frameCount() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    /// Length in seconds.
    double length() const { return static_cast<double>(frameCount()) / sampleRate_; }
    const std::vector<std::int16_t>& samples() const { return samples_; }

private:
    int channels_;
    int sampleRate_;
    std::vector<std::int16_t> samples_;
};

} // namespace engine
