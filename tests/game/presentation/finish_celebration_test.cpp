#include "game/core/game_managers.h"
#include "game/player/spider_handler.h"
#include "game/presentation/finish_celebration.h"
#include "platform/ui.h"
#include "tests/support/shipped_level.h"

#include <algorithm>

using namespace game;

namespace {

// The level scene as it ships, won: the spider stays in sight, hopping, until the complete panel
// is up, and is hidden as before once it is.
class FinishCelebrationTest : public ShippedLevelTest {
protected:
    void SetUp() override {
        ShippedLevelTest::SetUp();
        engine_->find("Canvas/HomePanel/PlayButton")->getComponent<engine::Button>()->click();
        frames(30);
        spider_ = engine_->find("Follower/Spider")->getComponent<SpiderHandler>();
        panel_ = engine_->findIncludingInactive("CompletePanel");
        ASSERT_NE(panel_, nullptr);
    }
    bool formShown() const { return spider_->currentInsect && spider_->currentInsect->activeInHierarchy(); }
    float hop() const { return spider_->visual->transform().localPosition().y; }
    SpiderHandler* spider_ = nullptr;
    engine::GameObject* panel_ = nullptr;
};

TEST_F(FinishCelebrationTest, TheSpiderHopsInSightUntilTheCompletePanelIsUp) {
    const float rest = hop();
    GameManagers::changeGameState(GameState::Complete);
    frames(1);
    float highest = rest;
    int hidden = 0;
    while (!panel_->activeInHierarchy() && engine_->time().time < 30) {
        hidden += !formShown();
        highest = std::max(highest, hop());
        frames(1);
    }
    ASSERT_TRUE(panel_->activeInHierarchy());
    EXPECT_EQ(hidden, 0) << "frames without the spider before the panel";
    EXPECT_GT(highest, rest + 0.3f) << "it hops";
    frames(1);
    EXPECT_FALSE(formShown()) << "hidden behind the panel, as the finish leaves it";
    EXPECT_FLOAT_EQ(hop(), rest);
    EXPECT_FALSE(engine_->find("Follower/Spider")->getComponent<FinishCelebration>()->celebrating());
}

// A failed run is not celebrated: the form goes at once.
TEST_F(FinishCelebrationTest, AFailedRunHidesTheSpiderAtOnce) {
    GameManagers::changeGameState(GameState::Fail);
    frames(1);
    EXPECT_FALSE(formShown());
}

} // namespace
