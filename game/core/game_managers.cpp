#include "game/core/game_managers.h"

namespace game {

SPIDER_COMPONENT(GameManagers);

GameState GameManagers::gameState = GameState::Home;
engine::Event<GameState> GameManagers::changeGameState;
engine::Event<> GameManagers::OnRewardGranted;
engine::OwnedEvent<GameManagers> GameManagers::onHome;
engine::OwnedEvent<GameManagers> GameManagers::onGameplay;
engine::OwnedEvent<GameManagers> GameManagers::onLevelComplete;
engine::OwnedEvent<GameManagers> GameManagers::onLevelFail;
engine::OwnedEvent<GameManagers> GameManagers::onFreePlay;

void GameManagers::onCreate() {
    gameState = GameState::Home;
    runEnded_ = false;
    subscription_ = changeGameState.add(this, [this](GameState state) { ChangeGameState(state); });
}

// Every component registered its handlers at creation, so Home reaches all of them.
void GameManagers::onStart() {
    if (!changeGameState.empty()) changeGameState(GameState::Home);
}

// Two hazards met in one physics step, or a growth step after a hurdle, would otherwise start a
// second fail sequence (or fail a completed level).
void GameManagers::ChangeGameState(GameState state) {
    const bool endsRun = state == GameState::Complete || state == GameState::Fail;
    if (endsRun && runEnded_) return;
    runEnded_ = runEnded_ || endsRun;
    // Whatever the listeners save for a state (the level, the run's coins, what it unlocked) is
    // written in one transaction: a kill can never leave a new level beside the old balance.
    engine::Prefs::Batch outcome(engine::prefs());
    gameState = state;
    NewState = state;
    switch (state) {
    case GameState::Home: onHome.raise(); break;
    case GameState::Gameplay: onGameplay.raise(); break;
    case GameState::Complete: onLevelComplete.raise(); break;
    case GameState::Fail: onLevelFail.raise(); break;
    case GameState::FreePlay: onFreePlay.raise(); break;
    }
}

// The hub owns the state events: the next scene's listeners register afresh.
void GameManagers::onDestroy() {
    changeGameState.clear();
    runEnded_ = false;
    onHome.clear();
    onGameplay.clear();
    onLevelComplete.clear();
    onLevelFail.clear();
    onFreePlay.clear();
}

} // namespace game
