#pragma once
#include "game/core/range_by.h"
#include "platform/content.h"
#include "platform/engine.h"

namespace game {

class GameDevBehaviour;

/// A movement behaviour of the spider controller: a data asset shared by every scene that lists
/// it. The controller hands control to one slot at a time; a slot acts in its physics step only
/// while it has control.
class SpiderBehaviour : public engine::DataAsset {
public:
    RangeBy movementRange;
    float forwardSpeed = 0.0f;
    float rotationSpeed = 0.0f;

    bool CanControl() const { return canControl_; }
    void SetCanControl(bool canControl) { canControl_ = canControl; }

    /// Remembers the owner and registers Init, DoFixedUpdate and DoUpdate on its events.
    void Init(GameDevBehaviour& owner);
    /// Starts without control and prepares private state (on the owner's first frame).
    virtual void Init();
    virtual void DoUpdate() = 0;
    virtual void DoFixedUpdate() = 0;

    void visitFields(engine::Fields& f) override;

protected:
    engine::Ref<GameDevBehaviour> behaviour;

private:
    bool canControl_ = false;
};

} // namespace game
