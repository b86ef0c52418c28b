#pragma once
#include "platform/animation/animator.h"
#include "platform/camera_rig/virtual_camera.h"
#include "platform/engine/component.h"

#include <string>
#include <vector>

namespace engine {

/// One row of a CameraStateDriver: while the animator is in state, camera is the one shown.
struct CameraStateEntry {
    std::string state;
    Ref<VirtualCamera> camera;
    void visitFields(Fields& f) { f("state", state)("camera", camera); }
};

/// Chooses among its virtual cameras by the current state of a camera-state animator: the camera
/// of that state is live, the other listed cameras are put on standby. A state with no row keeps
/// the camera chosen before it. Runs in the late step, by the CameraRig.
class CameraStateDriver : public Component {
public:
    Ref<Animator> animator;
    std::vector<CameraStateEntry> states;

    void visitFields(Fields& f) override { f("animator", animator)("states", states); }

    /// The listed camera that is live now, or nullptr.
    VirtualCamera* liveCamera() const { return live_.get(); }
    /// Reads the animator's state and sets the standby of every listed camera. O(rows).
    void drive();

    void onEnable() override;
    void onDisable() override;

private:
    void checkRows(const AnimatorController& controller);

    Ref<VirtualCamera> live_;
    const AnimatorController* checked_ = nullptr;
    bool warnedNoAnimator_ = false;
};

} // namespace engine
