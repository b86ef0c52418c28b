/*
 * Stores a speed index in the prefs, turns it into a speed through the sheet and hands that to the
 * spider's spline movement. onCreate only settles the index and subscribes to the gameplay event;
 * the follower gets its speed in OnGameStart. An upgrade applied before a run thus changes
 * currentSpeed at once, but the spider's movement only when the run starts.
 */
#include "game/economy/move_speed_upgrade.h"

#include "game/core/game_managers.h"
#include "game/core/reference_manager.h"
#include "game/feedback/sound_handler.h"
#include "game/feedback/vibration_manager.h"
#include "game/player/spider_controller.h"

#include <algorithm>
#include <limits>

namespace game {

SPIDER_COMPONENT(MoveSpeedUpgrade);
SPIDER_DATA_ASSET(SpeedDataSheet);

void MoveSpeedUpgrade::visitFields(engine::Fields& f) {
    f("currIndexCount", currIndexCount)("moveSpeedSheet", moveSpeedSheet);
}

int MoveSpeedUpgrade::DataSynced() const { return engine::prefs().getInt(name() + "moveSpeedData"); }
// An index past the table is reachable (it plays the last speed); a negative one is not.
int MoveSpeedUpgrade::MoveSpeedCount() const {
    return engine::prefs().getIntIn(name() + "moveSpeed", 0, std::numeric_limits<int>::max());
}

void MoveSpeedUpgrade::onCreate() {
    if (DataSynced() == 0) {
        engine::prefs().setInt(name() + "moveSpeed", currIndexCount);
        engine::prefs().setInt(name() + "moveSpeedData", 1);
    } else {
        currIndexCount = MoveSpeedCount();
    }
    GameManagers::onGameplay.add(this, [this] { OnGameStart(); });
}

void MoveSpeedUpgrade::UpgradeThisProfile(int SpeedIndex) {
    currIndexCount = std::max(0, SpeedIndex);
    engine::prefs().setInt(name() + "moveSpeed", currIndexCount);
    engine::prefs().setInt(name() + "moveSpeedData", 1);
    const std::vector<float>& table = moveSpeedSheet->speedSheet;
    // In a table of 5 speeds, index 7 uses entry 4 while 7 remains the stored index. An empty
    // table leaves currentSpeed as it was.
    if (!table.empty()) currentSpeed = table[std::min(static_cast<std::size_t>(currIndexCount), table.size() - 1)];
    if (auto haptics = VibrationManager::Instance()) haptics->MediumVibrate();
    if (GameManagers::gameState != GameState::Gameplay)
        SoundHandler::Instance()->PlayOneShot(SoundHandler::Instance()->SpeedUpgrade(), 1.0f);
}

void MoveSpeedUpgrade::OnGameStart() {
    // This call must come first: currentSpeed is not stored in the prefs and stays 0 until a
    // lookup fills it.
    UpgradeThisProfile(currIndexCount);
    ReferenceManager::Instance()->spiderController->splineMove->followSpeed = currentSpeed;
}

} // namespace game
