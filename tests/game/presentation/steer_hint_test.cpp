#include "game/core/game_managers.h"
#include "game/presentation/steer_hint.h"
#include "platform/ui.h"
#include "tests/support/shipped_level.h"

using namespace game;

namespace {

// The first run's steering hint on the level scene as it ships.
class SteerHintTest : public ShippedLevelTest {
protected:
    void play() {
        engine_->find("Canvas/HomePanel/PlayButton")->getComponent<engine::Button>()->click();
        frames(2);
    }
    bool hintShown() const {
        engine::GameObject* hint = engine_->findIncludingInactive("SteerHint");
        return hint && hint->activeInHierarchy();
    }
    void drag(float fromX, float toX) {
        engine_->input().queuePointerDown({fromX, 1300});
        frames(1);
        engine_->input().queuePointerMove({toX, 1300});
        frames(3);
        engine_->input().queuePointerUp();
        frames(1);
    }
};

// The hint shows from the first tap on play, lets the drag through, goes on the first steer and
// stays gone in later runs.
TEST_F(SteerHintTest, TheHintShowsUntilTheFirstSteerAndNeverAgain) {
    EXPECT_FALSE(hintShown()) << "not on the home panel";
    play();
    EXPECT_TRUE(hintShown());
    drag(540, 545);
    EXPECT_TRUE(hintShown()) << "a twitch of 5 px is not a steer";
    EXPECT_EQ(engine::prefs().getInt(SteerHint::kDoneKey), 0);
    drag(540, 700);
    EXPECT_FALSE(hintShown());
    EXPECT_EQ(engine::prefs().getInt(SteerHint::kDoneKey), 1);
    engine_->loadScene(1);
    frames(1);
    play();
    EXPECT_FALSE(hintShown()) << "saved: the next run has no hint";
}

// A run that ends before the player steered takes the hint away with it, unsaved, so the next
// run shows it again.
TEST_F(SteerHintTest, ARunEndedWithoutSteeringShowsTheHintAgainNextTime) {
    play();
    ASSERT_TRUE(hintShown());
    GameManagers::changeGameState(GameState::Fail);
    frames(1);
    EXPECT_FALSE(hintShown());
    EXPECT_EQ(engine::prefs().getInt(SteerHint::kDoneKey), 0);
    engine_->loadScene(1);
    frames(1);
    play();
    EXPECT_TRUE(hintShown());
}

} // namespace
