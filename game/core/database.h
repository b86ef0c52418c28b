#pragma once
#include "platform/engine.h"

#include <cstdint>
#include <string>

namespace game {

/// The progress keys shared by several subsystems. Every read and write goes to the preferences
/// store (no cache); absent keys read as 0.
class Database {
public:
    /// Levels completed in the scene of that name (the next level to play); a negative saved value
    /// reads as 0, with a warning.
    static int GetLevel(const std::string& sceneName);
    /// Adds one to the scene's level key.
    static void AdvanceLevel(const std::string& sceneName);
    /// The active scene's name: the per-scene level key.
    static std::string GetScene();
    /// Bonus tracks started ("PortalLevel").
    static int PortalLevel();
    static void SetPortalLevel(int value);
};

/// count + change, held at the 32-bit limits: a saved count stops at its end instead of wrapping.
int addCapped(int count, std::int64_t change);

} // namespace game
