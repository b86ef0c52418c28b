/*
 * Samples the shared profile at the engine's clock and scales the result by the gain; nothing is
 * stored, so calls at the same time agree.
 */
#include "platform/camera_rig/camera_noise.h"

#include "platform/content/type_registry.h"
#include "platform/engine/time.h"

namespace engine {

SPIDER_COMPONENT(CameraNoise);

glm::vec3 CameraNoise::positionOffset() const {
    if (!profile_) return glm::vec3(0.0f);
    return amplitudeGain * profile_->positionAt(time().time, frequencyGain);
}

glm::vec3 CameraNoise::rotationOffset() const {
    if (!profile_) return glm::vec3(0.0f);
    return amplitudeGain * profile_->rotationAt(time().time, frequencyGain);
}

} // namespace engine
