/*
 * Keeps progress counts in the preferences store, with a scene's name as the key of its level
 * count.
 */
#include "game/core/database.h"

#include <algorithm>
#include <limits>

namespace game {

// The sum is made in 64 bits before clamping, so 2147483647 plus 1 stays 2147483647.
int addCapped(int count, std::int64_t change) {
    return static_cast<int>(
        std::clamp<std::int64_t>(count + change, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int Database::GetLevel(const std::string& sceneName) {
    return engine::prefs().getIntIn(sceneName, 0, std::numeric_limits<int>::max());
}
// A stored -3 reads as 0 here and so becomes 1.
void Database::AdvanceLevel(const std::string& sceneName) {
    engine::prefs().setInt(sceneName, addCapped(GetLevel(sceneName), 1));
}
std::string Database::GetScene() { return engine::current().activeScene().name(); }
int Database::PortalLevel() { return engine::prefs().getInt("PortalLevel"); }
void Database::SetPortalLevel(int value) { engine::prefs().setInt("PortalLevel", value); }

} // namespace game
