#pragma once
#include <cstdint>
#include <vector>

namespace synth {

constexpr int kSampleRate = 22050;

enum class Wave { Sine, Square, Saw, Triangle, Noise };

/// One synthesised note: a wave whose pitch glides from startHz to endHz, shaped by an
/// attack-decay envelope, optionally with vibrato and a one-pole low-pass filter.
struct Note {
    Wave wave = Wave::Sine;
    double startHz = 440, endHz = 440;
    double seconds = 0.2;
    double at = 0; ///< start time within the clip
    double volume = 0.8;
    double attack = 0.005; ///< seconds to full volume
    double decayPower = 1; ///< 1 linear fade to zero, larger fades faster
    double vibratoHz = 0, vibratoDepth = 0;
    double lowPass = 1; ///< 0..1, 1 leaves the sound as it is
};

/// The loudness of a clip in dB full scale: the RMS of all its samples, the figure sox's `stats`
/// prints as "RMS lev dB". O(samples).
double loudnessDb(const std::vector<float>& samples);

/// Mixes notes into a mono buffer of floats in -1..1. A looping voice wraps what sounds past its
/// end round to its start, so a note held over the loop point carries on into the next pass.
class Voice {
public:
    explicit Voice(double seconds, bool loops = false)
        : samples_(static_cast<std::size_t>(seconds * kSampleRate), 0.0f), loops_(loops) {}
    void add(const Note& note);
    /// Scales the mix to the given loudness (loudnessDb), holding every sample below peak with a
    /// soft knee, so short and long clips sound equally loud.
    void levelTo(double loudness, double peak);
    bool loops() const { return loops_; }
    const std::vector<float>& samples() const { return samples_; }

private:
    std::vector<float> samples_;
    bool loops_ = false;
    std::uint32_t noise_ = 22222;
};

} // namespace synth
