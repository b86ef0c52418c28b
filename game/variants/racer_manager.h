#pragma once
#include "game/variants/race_ai_spider_data_sheet.h"
#include "platform/content.h"
#include "platform/engine.h"

#include <string>
#include <vector>

namespace game {

class MoveSpeedUpgrade;
class PlacementHolder;
class RacerAi;

/// Runs a race level: picks the race from "RacerProgress", mounts the opponents of that race's
/// sheet in the scene's racer slots, sets the player's speed for it from the race speed profile,
/// and from the start of play ranks every racer by its straight-line distance to the finish.
class RacerManager : public engine::Component {
public:
    /// Test switch: race TestIndex is used and the saved progress is neither read nor advanced.
    bool isTesting = false;
    int TestIndex = 0;
    /// One sheet per race, in play order.
    std::vector<engine::AssetRef<RaceAiSpiderDataSheet>> raceAiSpiderDataSheets;
    /// The opponent slots of the scene.
    std::vector<engine::Ref<RacerAi>> ais;
    /// The labels of every racer, the player's included; ranked every frame.
    std::vector<engine::Ref<PlacementHolder>> racerAis;
    /// The point distances are measured to.
    engine::Ref<engine::Transform> endPoint;
    /// The race scene's speed profile of the player (an object of its own, not the runner's).
    engine::Ref<MoveSpeedUpgrade> moveSpeedUpgrade;
    /// Ranking runs while true.
    bool canStart = false;

    /// The race to play next ("RacerProgress"; a negative value reads as 0).
    static int RacerProgress();
    static void SetRacerProgress(int value);

    void RaceStart() { canStart = true; }
    /// Sorts the labels by distance to endPoint, nearest first, and numbers them from 1.
    /// O(racers log racers); no allocation.
    void CheckPlacement();
    void CheckDistance() { CheckPlacement(); }
    /// Mounts the opponents of race index into the slots.
    void AssignAi(int index);
    /// Every racer's animator, the player's too, at playback speed 2.
    void SetAnimatorSpeed();

    void visitFields(engine::Fields& f) override;
    void onCreate() override;
    void onUpdate() override;

private:
    /// The first designer error of the sheets, slots and profile, or an empty text.
    std::string FindSetUpError(std::string& field) const;
};

} // namespace game
