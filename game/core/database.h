#pragma once
#include "platform/engine.h"

#include <string>

namespace game {

/// The progress keys shared by several subsystems. Every read and write goes to the preferences
/// store (no cache); absent keys read as 0.
class Database {
public:
    /// Levels completed in the scene of that name (the next level to play).
    static int GetLevel(const std::string& sceneName);
    /// Adds one to the scene's level key.
    static void AdvanceLevel(const std::string& sceneName);
    /// The active scene's name: the per-scene level key.
    static std::string GetScene();
    /// Bonus tracks started ("PortalLevel").
    static int PortalLevel();
    static void SetPortalLevel(int value);
};

} // namespace game
