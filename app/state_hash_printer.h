#pragma once
#include "app/whole_seconds.h"

#include <cstdint>

namespace engine {
class Engine;
}

/// Prints `hash: t=SECONDS 0xHEX` at every whole second of game time: a hash of the scene, so a
/// run can be compared with a recorded one second by second.
class StateHashPrinter {
public:
    /// Positions are hashed as whole multiples of this many units.
    static constexpr double quantum = 1e-4;

    explicit StateHashPrinter(bool enabled) : enabled_(enabled) {}
    /// Prints for every whole second reached since the last call.
    void afterFrame(engine::Engine& engine, double gameTime);
    /// 64-bit FNV-1a over every live object's path, active flag and world position in quanta,
    /// sorted, so it follows what the scene holds rather than the order objects were made in.
    /// O(N log N) in live objects.
    static std::uint64_t hash(const engine::Engine& engine);

private:
    bool enabled_;
    WholeSeconds seconds_;
};
