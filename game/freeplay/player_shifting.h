#pragma once
#include "platform/content.h"
#include "platform/engine.h"

namespace game {

class SpiderController;
class EndPointUpdater;

/// The switch into free play: lifts the grown spider off the finished track, places it at the
/// free-play spawn point, enlarges it, hands control to the free-play behaviour (slot 1) and
/// raises OnPlayerInFreePlay, on which the free-play world wakes up. One per runner scene.
class PlayerShifting : public engine::Component {
public:
    /// Free play starts. Emptied when this component is destroyed (every scene load); handlers
    /// added while it is raised run from the next raise only.
    static engine::OwnedEvent<PlayerShifting> OnPlayerInFreePlay;

    engine::Ref<SpiderController> spiderController;
    /// Where the spider appears in the free-play area; its position and rotation are copied.
    engine::Ref<engine::Transform> playerSpawnPosition;
    /// The track's end-point structure, hidden at the switch.
    engine::Ref<EndPointUpdater> endPoint;
    /// The control that leaves free play, shown 5 s (real time) after the switch.
    engine::Ref<engine::GameObject> nextButton;
    /// While true the switch does nothing; the scene routing sets it before a special level.
    bool isPlayerInBounceLevel = false;
    /// True once the switch has run.
    bool startFreePlay = false;

    /// Starts free play, once, after a completed level; bound to a control of the complete panel.
    void SpiderShifting();

    void visitFields(engine::Fields& f) override;
    void onCreate() override;
    /// Bakes the navigation mesh of the area.
    void onStart() override;
    void onDestroy() override;

private:
    void OnLevelComplete();
    void PlayerSwitch();
    void SetSpiderInFreePlay();
    void ResetAccordinglyFreePlay();
    void EnableNextButton();
};

} // namespace game
