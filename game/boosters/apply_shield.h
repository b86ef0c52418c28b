#pragma once
#include "platform/engine.h"
#include "platform/physics.h"

namespace game {

class SpiderHandler;

/// The shield pickup on the track: the spider touching it is offered the shield for a rewarded
/// ad, and the pickup goes away whether or not the ad pays out. Works once.
class ApplyShield : public engine::Component {
public:
    /// The spider that touched the pickup.
    engine::Ref<SpiderHandler> spiderHandler;
    /// True after the first contact.
    bool canHit = false;

    void onTriggerEnter(engine::Collider& other) override;
};

} // namespace game
