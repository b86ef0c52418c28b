#pragma once
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/physics.h"

namespace game {

class SpiderHandler;

/// The magnet pickup: the spider touching it hides it and switches its trigger off; magnetTime
/// seconds later it removes itself (one more second on). It has no other effect on the run.
class Magnet : public engine::Component {
public:
    /// Seconds of scaled time between the touch and the removal.
    float magnetTime = 0.0f;
    engine::Ref<engine::GameObject> visual;
    engine::Ref<engine::Collider> collider;
    /// The spider that touched it.
    engine::Ref<SpiderHandler> spiderHandler;

    void visitFields(engine::Fields& f) override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine RemoveAfterUse();
};

} // namespace game
