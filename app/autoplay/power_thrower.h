#pragma once
#include "app/autoplay/finger.h"

#include "platform/engine.h"

namespace engine {
class Engine;
}
namespace game {
class PowerSystem;
}

/// The autoplay player's use of the power button: when the enemy group the power would aim at
/// (the nearest "EnemyBase") lies ahead of the spider within a throw's reach, holds a creature too
/// strong to eat, and uses are left, it taps the button, once per group.
class PowerThrower {
public:
    /// Taps the power button when a throw is due; true on the frame it taps (the finger is lifted).
    bool throwIfDue(engine::Engine& engine, Finger& finger);

    /// The reach of a throw worth making, in world units from the spider.
    static constexpr float nearest = 12.0f;
    static constexpr float farthest = 45.0f;
    /// How far from its marker a group's creatures stand.
    static constexpr float groupRadius = 4.0f;

private:
    static bool holdsTooStrong(engine::Engine& engine, const game::PowerSystem& powers, glm::vec3 group);
    engine::Ref<engine::GameObject> thrownAt_; ///< the group of the last throw
};
