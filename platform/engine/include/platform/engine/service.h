#pragma once

namespace engine {

class Engine;

/// An engine kind that takes part in the frame (physics, tweens, interface, camera rig ...).
/// Made on first use by Engine::service<T>() and kept for the engine's life; hooks run in
/// ascending order(), then in creation order.
class Service {
public:
    virtual ~Service() = default;
    virtual int order() const { return 0; }
    /// After input is read, before components start (interface pointer routing).
    virtual void beforeUpdate() {}
    /// Once per physics step, after the components' onFixedStep (the physics world steps here).
    virtual void fixedStep(float /*dt*/) {}
    /// After every component's onUpdate (tweens).
    virtual void afterUpdate() {}
    /// After every component's onLateUpdate (the camera brain).
    virtual void lateUpdate() {}
    /// After deferred destruction, when the frame is done.
    virtual void endOfFrame() {}
    /// Before (starting) and after a whole scene is destroyed, so a kind can let go of what the
    /// scene held in one go instead of piece by piece.
    virtual void sceneTearDown(bool /*starting*/) {}
};

} // namespace engine
