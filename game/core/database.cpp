#include "game/core/database.h"

namespace game {

int Database::GetLevel(const std::string& sceneName) { return engine::prefs().getInt(sceneName); }
void Database::AdvanceLevel(const std::string& sceneName) {
    engine::prefs().setInt(sceneName, engine::prefs().getInt(sceneName) + 1);
}
std::string Database::GetScene() { return engine::current().activeScene().name(); }
int Database::PortalLevel() { return engine::prefs().getInt("PortalLevel"); }
void Database::SetPortalLevel(int value) { engine::prefs().setInt("PortalLevel", value); }

} // namespace game
