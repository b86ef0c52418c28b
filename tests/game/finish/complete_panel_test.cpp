/*
 * Plays the shipped level through a finished run and checks the reward panel: its text sweeps
 * through multiples of the coins collected, and two claim clicks pay out one bonus. The order
 * matters: the coins are collected during Gameplay, before the change to Complete brings up the
 * panel.
 */
#include "game/core/game_managers.h"
#include "game/economy/currency_manager.h"
#include "game/finish/bonus_chooser.h"
#include "platform/ui.h"
#include "tests/support/shipped_level.h"

#include <set>

using namespace game;

namespace {

using CompletePanelTest = ShippedLevelTest;

TEST_F(CompletePanelTest, TheCompletePanelSweepsTheNeedleAndTheClaimPaysOnce) {
    if (!engine_->findObjectOfType<CurrencyManager>()) GTEST_SKIP() << "the level scene has no coin wallet yet";
    GameManagers::changeGameState(GameState::Gameplay);
    CurrencyManager::Instance()->CollectCoin(30, true);
    GameManagers::changeGameState(GameState::Complete);
    frames(70);
    ASSERT_NE(engine_->find("Canvas/CompletePanel"), nullptr);
    engine::Text* reward = engine_->find("Canvas/CompletePanel/MultiplierText")->getComponent<engine::Text>();
    std::set<std::string> shown;
    // Comparing the whole set fails on a missing text and on an extra one: 30 coins must give
    // exactly 60, 90 and 120, two, three and four times the amount.
    for (int i = 0; i < 150; ++i) {
        frames(1);
        shown.insert(reward->text);
    }
    EXPECT_EQ(shown, (std::set<std::string>{"REWARD: 60", "REWARD: 90", "REWARD: 120"}));
    // No frame runs between reading the bonus and the clicks, so the moving needle cannot change
    // the expected payout.
    const int before = CurrencyManager::Instance()->Coins;
    const int bonus = BonusChooser::Instance()->value;
    engine_->find("Canvas/CompletePanel/ClaimButton")->getComponent<engine::Button>()->click();
    engine_->find("Canvas/CompletePanel/AdClaimButton")->getComponent<engine::Button>()->click();
    frames(60);
    EXPECT_EQ(CurrencyManager::Instance()->Coins, before + bonus);
    EXPECT_FALSE(engine_->find("Canvas/CompletePanel/ClaimButton")->getComponent<engine::Button>()->interactable());
    for (const auto& line : engine::Log::captured()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

} // namespace
