#pragma once
#include "app/autoplay/finger.h"

#include "platform/engine.h"

namespace engine {
class Engine;
}

/// The autoplay player's use of the power button: when the enemy group the power would aim at
/// (the nearest "EnemyBase") lies ahead of the spider within a throw's reach and uses are left,
/// it taps the button, once per group.
class PowerThrower {
public:
    /// Taps the power button when a throw is due; true on the frame it taps (the finger is lifted).
    bool throwIfDue(engine::Engine& engine, Finger& finger);

    /// The reach of a throw worth making, in world units from the spider.
    static constexpr float nearest = 12.0f;
    static constexpr float farthest = 45.0f;

private:
    engine::Ref<engine::GameObject> thrownAt_; ///< the group of the last throw
};
