#pragma once
#include <cstdint>
#include <random>

namespace engine {

/// The one seeded random source of an engine: every test and bot run with the same seed repeats.
class RandomSource {
public:
    explicit RandomSource(std::uint32_t seed = 1) : generator_(seed) {}
    void seed(std::uint32_t seed) { generator_.seed(seed); }
    /// Uniform in [0, 1], both ends included.
    float value();
    /// Uniform in [min, max], both ends included.
    float range(float min, float max) { return min + (max - min) * value(); }
    /// Uniform integer in [min, maxExclusive); returns min when the range is empty.
    int range(int min, int maxExclusive);
    std::mt19937& generator() { return generator_; }

private:
    std::mt19937 generator_;
};

/// The current engine's random source.
RandomSource& random();

} // namespace engine
