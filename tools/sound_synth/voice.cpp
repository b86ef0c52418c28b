#include "tools/sound_synth/voice.h"

#include <algorithm>
#include <cmath>

namespace synth {

void Voice::add(const Note& n) {
    const std::size_t first = static_cast<std::size_t>(n.at * kSampleRate);
    const std::size_t count = static_cast<std::size_t>(n.seconds * kSampleRate);
    double phase = 0, filtered = 0;
    for (std::size_t i = 0; i < count && first + i < samples_.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double progress = t / n.seconds;
        double hz = n.startHz * std::pow(n.endHz / n.startHz, progress); // glide evenly in pitch
        if (n.vibratoDepth > 0) hz *= 1.0 + n.vibratoDepth * std::sin(2 * M_PI * n.vibratoHz * t);
        phase += hz / kSampleRate;
        phase -= std::floor(phase);
        double s = 0;
        switch (n.wave) {
        case Wave::Sine: s = std::sin(2 * M_PI * phase); break;
        case Wave::Square: s = phase < 0.5 ? 0.7 : -0.7; break;
        case Wave::Saw: s = 2 * phase - 1; break;
        case Wave::Triangle: s = 4 * std::abs(phase - 0.5) - 1; break;
        case Wave::Noise:
            noise_ = noise_ * 1664525u + 1013904223u; // a fixed generator: the files never change
            s = static_cast<double>(noise_ >> 8) / static_cast<double>(1u << 24) * 2 - 1;
            break;
        }
        filtered += n.lowPass * (s - filtered);
        const double envelope =
            std::min(1.0, t / std::max(n.attack, 1e-4)) * std::pow(std::max(0.0, 1.0 - progress), n.decayPower);
        samples_[first + i] += static_cast<float>(filtered * envelope * n.volume);
    }
}

void Voice::normalise(double peak) {
    float loudest = 0;
    for (float s : samples_) loudest = std::max(loudest, std::abs(s));
    if (loudest <= 0) return;
    const float gain = static_cast<float>(peak / loudest);
    for (float& s : samples_) s *= gain;
}

} // namespace synth
