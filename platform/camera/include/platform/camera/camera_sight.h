#pragma once
#include "platform/engine/service.h"

#include <glm/glm.hpp>

namespace engine {

/// What the main camera can see, read once a frame before the updates, for components that
/// skip work nobody would see (a creature's gait out of view or far away) and catch up when it
/// comes into view. Judged from where the camera stood at the end of the last frame.
class CameraSight : public Service {
public:
    void beforeUpdate() override;
    /// True when a sphere at p of that radius lies in front of the main camera, inside its view
    /// (the wider of its two half angles, with some slack) and nearer than farthest; true as
    /// well while there is no camera, when nothing can be judged. O(1).
    bool sees(glm::vec3 p, float radius, float farthest) const;

private:
    bool known_ = false;
    glm::vec3 eye_{0.0f};
    glm::vec3 forward_{0.0f, 0.0f, -1.0f};
    float cosHalf_ = -1.0f;
};

/// The current engine's camera sight.
CameraSight& cameraSight();

} // namespace engine
