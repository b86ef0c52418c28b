#include "platform/camera_rig/noise_profile.h"

#include "platform/camera_rig/perlin_noise.h"
#include "platform/content/type_registry.h"

#include <cmath>

namespace engine {

SPIDER_DATA_ASSET(NoiseProfile);

namespace {

// Every channel and axis reads its own noise stream, shifted off the lattice (where gradient noise
// is zero) so the axes neither move in lockstep nor all pass through rest at once.
glm::vec3 sum(const std::vector<NoiseChannel>& channels, double seconds, float frequencyGain, std::uint32_t base) {
    glm::vec3 out{0.0f};
    for (std::size_t c = 0; c < channels.size(); ++c) {
        const NoiseChannel& ch = channels[c];
        for (int axis = 0; axis < 3; ++axis) {
            if (ch.amplitude[axis] == 0.0f) continue;
            const std::size_t stream = c * 3 + static_cast<std::size_t>(axis);
            const double phase = 0.1 + 0.8 * std::fmod(0.618033988749895 * static_cast<double>(stream + 1), 1.0);
            const double x = seconds * ch.frequency[axis] * frequencyGain + phase;
            out[axis] += ch.amplitude[axis] * perlinNoise(x, base + static_cast<std::uint32_t>(stream));
        }
    }
    return out;
}

} // namespace

glm::vec3 NoiseProfile::positionAt(double seconds, float frequencyGain) const {
    return sum(position, seconds, frequencyGain, 0x51a7e000u);
}

glm::vec3 NoiseProfile::rotationAt(double seconds, float frequencyGain) const {
    return sum(rotation, seconds, frequencyGain, 0x0d15c000u);
}

} // namespace engine
