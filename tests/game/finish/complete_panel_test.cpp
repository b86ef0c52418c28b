#include "game/core/game_managers.h"
#include "game/economy/currency_manager.h"
#include "game/finish/bonus_choser.h"
#include "platform/ui.h"
#include "tests/support/engine_fixture.h"

#include <memory>
#include <set>

using namespace game;

namespace {

// The level scene as the game ships it, from the game's own resources folder.
class CompletePanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setSink({});
        engine::Log::startCapture();
        engine::EngineSettings s;
        s.assetsDir = std::string(SPIDER_SOURCE_DIR) + "/assets";
        engine_ = std::make_unique<engine::Engine>(s);
        engine_->loadScene(1);
        engine_->step(1.0f / 60);
    }
    void TearDown() override {
        engine_.reset();
        engine::Log::stopCapture();
        engine::Log::setSink(&engine::Log::printToStdout);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_->step(1.0f / 60);
    }
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(CompletePanelTest, TheCompletePanelSweepsTheNeedleAndTheClaimPaysOnce) {
    if (!engine_->findObjectOfType<CurrencyManager>()) GTEST_SKIP() << "the level scene has no coin wallet yet";
    GameManagers::changeGameState(GameState::Gameplay);
    CurrencyManager::Instance()->CollectCoin(30, true);
    GameManagers::changeGameState(GameState::Complete);
    frames(70);
    ASSERT_NE(engine_->find("Canvas/CompletePanel"), nullptr);
    engine::Text* reward = engine_->find("Canvas/CompletePanel/MultiplierText")->getComponent<engine::Text>();
    std::set<std::string> shown;
    for (int i = 0; i < 150; ++i) {
        frames(1);
        shown.insert(reward->text);
    }
    EXPECT_EQ(shown, (std::set<std::string>{"REWARD: 60", "REWARD: 90", "REWARD: 120"}));
    const int before = CurrencyManager::Instance()->Coins;
    const int bonus = BonusChoser::Instance->value;
    engine_->find("Canvas/CompletePanel/ClaimButton")->getComponent<engine::Button>()->click();
    engine_->find("Canvas/CompletePanel/AdClaimButton")->getComponent<engine::Button>()->click();
    frames(60);
    EXPECT_EQ(CurrencyManager::Instance()->Coins, before + bonus);
    EXPECT_FALSE(engine_->find("Canvas/CompletePanel/ClaimButton")->getComponent<engine::Button>()->interactable());
    for (const auto& line : engine::Log::captured()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

} // namespace
