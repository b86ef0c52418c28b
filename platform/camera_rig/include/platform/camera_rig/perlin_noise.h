#pragma once
#include <cstdint>

namespace engine {

/// One-dimensional gradient (Perlin) noise at x: smooth, zero at whole numbers, within -1..1, and
/// the same for the same x and seed on every run. A few integer operations, no state.
float perlinNoise(double x, std::uint32_t seed);

} // namespace engine
