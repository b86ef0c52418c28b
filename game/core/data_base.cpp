/*
 * Reads and writes progress directly in the preferences store, with a scene's name as the key of
 * its level count.
 */
#include "game/core/data_base.h"

namespace game {

int DataBase::GetLevel(const std::string& scenename) { return engine::prefs().getInt(scenename); }
// The argument is only the key; a stored 4 becomes 5.
void DataBase::SetLevel(const std::string& scenename) {
    engine::prefs().setInt(scenename, engine::prefs().getInt(scenename) + 1);
}
std::string DataBase::GetScene() { return engine::current().activeScene().name(); }
int DataBase::PortalLevel() { return engine::prefs().getInt("PortalLevel"); }
void DataBase::SetPortalLevel(int value) { engine::prefs().setInt("PortalLevel", value); }

} // namespace game
