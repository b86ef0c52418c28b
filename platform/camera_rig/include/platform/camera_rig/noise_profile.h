#pragma once
#include "platform/content/asset.h"
#include "platform/content/fields.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

/// One layer of shake: per axis, how far (amplitude) and how fast (frequency, in Hz).
struct NoiseChannel {
    glm::vec3 amplitude{0.0f};
    glm::vec3 frequency{1.0f};
    void visitFields(Fields& f) { f("amplitude", amplitude)("frequency", frequency); }
};

/// A camera shake pattern: position channels (metres, in the camera's own axes) and rotation
/// channels (degrees about X, Y and Z), summed. Shared by every CameraNoise that names it.
class NoiseProfile : public DataAsset {
public:
    std::vector<NoiseChannel> position;
    std::vector<NoiseChannel> rotation;
    void visitFields(Fields& f) override { f("position", position)("rotation", rotation); }

    /// The summed position channels at time seconds, frequencies scaled by frequencyGain.
    /// O(channels), no allocation.
    glm::vec3 positionAt(double seconds, float frequencyGain) const;
    /// The summed rotation channels in degrees, as positionAt.
    glm::vec3 rotationAt(double seconds, float frequencyGain) const;
};

} // namespace engine
