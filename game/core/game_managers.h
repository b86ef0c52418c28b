#pragma once
#include "game/core/game_state.h"

namespace game {

/// The run's state hub: one per gameplay scene. Any component requests a state through the static
/// `changeGameState`; the hub stores it and raises the one event that belongs to it. There is no
/// transition table: any state is accepted at any time, and a repeated state raises again, except
/// that a run ends once: after the first Complete or Fail of a scene, later ones are ignored.
class GameManagers : public engine::Component {
public:
    /// The current state; set to Home when a hub is created and kept after it is gone.
    static GameState gameState;
    /// The single entry point for state changes: `GameManagers::changeGameState(GameState::Fail)`.
    static engine::Event<GameState> changeGameState;
    /// True once the current scene's run was completed or failed.
    static bool RunEnded() { return runEnded_; }
    /// Raised by the ad manager when a rewarded ad for an upgrade is granted; not tied to a state.
    static engine::Event<> OnRewardGranted;

    static engine::OwnedEvent<GameManagers> onHome;
    static engine::OwnedEvent<GameManagers> onGameplay;
    static engine::OwnedEvent<GameManagers> onLevelComplete;
    static engine::OwnedEvent<GameManagers> onLevelFail;
    static engine::OwnedEvent<GameManagers> onFreePlay;

    /// The last state this hub applied.
    GameState NewState = GameState::Home;

    /// Stores the state and raises its event (a value outside 0..4 is stored and raises nothing);
    /// a Complete or Fail after the run already ended is ignored.
    void ChangeGameState(GameState state);

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    engine::Subscription subscription_ = 0;
    static inline bool runEnded_ = false;
};

} // namespace game
