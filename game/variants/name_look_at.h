#pragma once
#include "platform/engine.h"

namespace game {

/// Turns a world-space label to look along the line from the main camera to it, so its face is
/// always toward the camera. One rotation a frame; no allocation.
class NameLookAt : public engine::Component {
public:
    void onLateUpdate() override;
};

} // namespace game
