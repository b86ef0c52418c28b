#pragma once
#include "game/economy/speed_data_sheet.h"
#include "game/economy/upgrade_profile.h"

namespace game {

/// The move-speed upgrade: keeps the saved speed index under this object's name and sets the
/// spider's follow speed from the speed table every time a run starts.
class MoveSpeedUpgrade : public UpgradeProfile {
public:
    /// The speed index; its scene value is a new installation's.
    int currIndexCount = 0;
    engine::AssetRef<SpeedDataSheet> moveSpeedSheet;
    float currentSpeed = 0.0f;

    /// 1 once the speed index has been saved (object name + "moveSpeedData").
    int DataSynced() const;
    /// The saved speed index (object name + "moveSpeed"); a negative saved value reads as 0.
    int MoveSpeedCount() const;

    /// Sets and saves the index, looks up its speed (the last one past the table's end), pulses,
    /// and outside gameplay plays the speed-upgrade clip.
    void UpgradeThisProfile(int SpeedIndex) override;

    void visitFields(engine::Fields& f) override;
    void onCreate() override;

private:
    void OnGameStart();
};

} // namespace game
