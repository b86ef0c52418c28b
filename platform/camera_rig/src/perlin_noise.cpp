#include "platform/camera_rig/perlin_noise.h"

#include <cmath>

namespace engine {
namespace {

// An integer mix with good avalanche, so neighbouring lattice points get unrelated gradients.
std::uint32_t mix(std::uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

float gradientAt(std::int64_t cell, std::uint32_t seed) {
    const auto u = static_cast<std::uint64_t>(cell);
    const std::uint32_t h = mix(static_cast<std::uint32_t>(u) ^ mix(static_cast<std::uint32_t>(u >> 32) ^ seed));
    return static_cast<float>(h & 0xffffu) / 32767.5f - 1.0f;
}

} // namespace

float perlinNoise(double x, std::uint32_t seed) {
    const double cell = std::floor(x);
    const float f = static_cast<float>(x - cell);
    const auto i = static_cast<std::int64_t>(cell);
    const float a = gradientAt(i, seed) * f;
    const float b = gradientAt(i + 1, seed) * (f - 1.0f);
    const float fade = f * f * f * (f * (f * 6.0f - 15.0f) + 10.0f);
    // With gradients in -1..1 the one-dimensional sum stays within -0.5..0.5.
    return 2.0f * (a + (b - a) * fade);
}

} // namespace engine
