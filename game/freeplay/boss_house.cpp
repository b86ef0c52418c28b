/*
 * Keeps a house's cleared state in the saved store and, at creation, shows its contents only while
 * that state is 0.
 */
#include "game/freeplay/boss_house.h"

namespace game {

SPIDER_COMPONENT(BossHouse);

int BossHouse::HouseStatus() const { return engine::prefs().getInt(key()); }
void BossHouse::SetHouseStatus(int status) { engine::prefs().setInt(key(), status); }

// The contents stay as they are for now; onCreate hides them the next time.
void BossHouse::UpdateStatus() {
    SetHouseStatus(1);
    isClear = true;
}

void BossHouse::SetHouseProgress(bool show) {
    if (engine::GameObject* contents = houseData.get()) contents->setActive(show);
}

void BossHouse::onCreate() {
    const int status = HouseStatus();
    SetHouseProgress(status == 0);
    isClear = status != 0;
}

} // namespace game
