#pragma once
#include "game/boosters/timed_booster.h"

namespace game {

/// A speed pad on the track: the spider touching it gets one timed boost; the pad then stays off.
/// A touch after the run is over does nothing.
class SpeedBooster : public TimedBooster {
public:
    /// The pad's trigger volume, switched off on use.
    engine::Ref<engine::Collider> collider;

    void visitFields(engine::Fields& f) override;
    void onCreate() override;
    void onTriggerEnter(engine::Collider& other) override;
};

} // namespace game
