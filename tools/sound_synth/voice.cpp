/*
 * Sums notes sample by sample into one shared float buffer, then scales the whole buffer to a
 * target loudness. Each added note lands on top of what is already there, so levelling belongs
 * after the last one. The noise state carries over between notes, so the order of noise notes
 * changes the output.
 */
#include "tools/sound_synth/voice.h"

#include <algorithm>
#include <cmath>

namespace synth {

void Voice::add(const Note& n) {
    const std::size_t first = static_cast<std::size_t>(n.at * kSampleRate);
    const std::size_t count = static_cast<std::size_t>(n.seconds * kSampleRate);
    double phase = 0, filtered = 0;
    const std::size_t size = samples_.size();
    for (std::size_t i = 0; i < count && (loops_ || first + i < size); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double progress = t / n.seconds;
        double hz = n.startHz * std::pow(n.endHz / n.startHz, progress); // glide evenly in pitch
        if (n.vibratoDepth > 0) hz *= 1.0 + n.vibratoDepth * std::sin(2 * M_PI * n.vibratoHz * t);
        // Phase is accumulated in cycles rather than computed from t, so the wave stays continuous
        // while hz changes. Only the fraction is kept, as the shapes below expect 0..1.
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
        // The index wraps only for a looping voice; otherwise the loop condition has already
        // stopped at the end.
        samples_[(first + i) % size] += static_cast<float>(filtered * envelope * n.volume);
    }
}

double loudnessDb(const std::vector<float>& samples) {
    double sum = 0;
    for (float s : samples) sum += double(s) * s;
    // The floor keeps the logarithm finite: silent or empty input gives -200 dB.
    return 10.0 * std::log10(std::max(sum / std::max<std::size_t>(samples.size(), 1), 1e-20));
}

void Voice::levelTo(double loudness, double peak) {
    const double knee = 0.6 * peak;
    // A soft knee above 60% of the peak: quiet parts pass unchanged, loud ones bend towards peak.
    auto limit = [&](double s) {
        const double a = std::abs(s);
        if (a <= knee) return s;
        // With peak 1, an input of 1 becomes 0.6 + 0.4 * tanh(1), about 0.90.
        return std::copysign(knee + (peak - knee) * std::tanh((a - knee) / (peak - knee)), s);
    };
    // Each round scales this untouched copy, so the knee never compounds.
    const std::vector<float> dry = samples_;
    double gain = 1.0;
    // The knee takes away some loudness, so the gain is found in a few rounds of measuring.
    for (int round = 0; round < 8; ++round) {
        for (std::size_t i = 0; i < dry.size(); ++i) samples_[i] = static_cast<float>(limit(dry[i] * gain));
        const double error = loudness - loudnessDb(samples_);
        if (std::abs(error) < 0.05) return;
        gain *= std::pow(10.0, error / 20.0);
    }
}

} // namespace synth
