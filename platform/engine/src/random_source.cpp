#include "platform/engine/random_source.h"

namespace engine {

// Built from raw generator output so the sequence is the same with every standard library.
float RandomSource::value() {
    return static_cast<float>(static_cast<double>(generator_()) / static_cast<double>(std::mt19937::max()));
}

int RandomSource::range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(generator_() % span));
}

} // namespace engine
