#pragma once
#include "platform/engine/service.h"

#include <cstdint>
#include <vector>

namespace engine {

class CameraBrain;
class CameraStateDriver;
class VirtualCamera;

/// The camera rig's part of the frame. In the late step, after every component's onLateUpdate
/// (so whatever cameras follow has moved): state drivers choose their cameras, virtual cameras
/// move to their targets, then brains move the real cameras. Enabled rig components register
/// themselves; cost follows their number, with no allocation in a steady frame.
class CameraRig : public Service {
public:
    /// After the late hooks of the other engine kinds.
    int order() const override { return 100; }
    void lateUpdate() override;

    void add(VirtualCamera* camera) { cameras_.push_back(camera); }
    void remove(VirtualCamera* camera) { std::erase(cameras_, camera); }
    void add(CameraStateDriver* driver) { drivers_.push_back(driver); }
    void remove(CameraStateDriver* driver) { std::erase(drivers_, driver); }
    void add(CameraBrain* brain) { brains_.push_back(brain); }
    void remove(CameraBrain* brain) { std::erase(brains_, brain); }

    /// The enabled virtual cameras, in the order they were enabled.
    const std::vector<VirtualCamera*>& cameras() const { return cameras_; }
    /// A new, larger number each call (virtual cameras' enable order).
    std::uint64_t nextStamp() { return ++stamp_; }

private:
    std::vector<VirtualCamera*> cameras_;
    std::vector<CameraStateDriver*> drivers_;
    std::vector<CameraBrain*> brains_;
    std::uint64_t stamp_ = 0;
};

} // namespace engine
