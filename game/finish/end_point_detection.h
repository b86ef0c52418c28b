#pragma once
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/physics.h"

namespace game {

class SpiderController;

/// The entry trigger of the end area. When the spider enters, steering is taken away, the spider
/// is centred and carried at EndPointSpeed, the camera switches to its end-point view and the
/// spider's badge is hidden. Acts on the spider's first entry only.
class EndPointDetection : public engine::Component {
public:
    /// Raised once when the spider enters; emptied when the trigger is destroyed, so the next
    /// scene's listeners register afresh.
    static engine::OwnedEvent<EndPointDetection> OnEndPointReached;

    /// Its own trigger volume, disabled on the first entry.
    engine::Ref<engine::Collider> collider;
    /// Taken from the scene registry on the first frame.
    engine::Ref<SpiderController> spiderController;
    /// Follow speed through the end area.
    float EndPointSpeed = 0.0f;

    void visitFields(engine::Fields& f) override;
    void onStart() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onDestroy() override;

private:
    bool reached_ = false;
};

} // namespace game
