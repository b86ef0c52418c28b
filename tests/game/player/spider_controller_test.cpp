/*
 * Runs SpiderController in a small level where a spline follower carries the spider along a
 * straight track, and checks sideways movement, the completed state and the portal hand-over. The
 * tests set the Horizontal axis directly, switch the game state through GameManagers and step the
 * engine. Since the spider is a child of the follower, its local x is its offset from the track,
 * however far it has run.
 */
#include "game/core/game_managers.h"
#include "game/player/movement.h"
#include "game/player/spider_controller.h"
#include "game/player/spider_handler.h"
#include "tests/support/engine_fixture.h"

using namespace game;

namespace {

// The spider on a straight track with its runner steering; the axis is set by hand.
class SpiderControllerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        assets.write("build.json", R"({"scenes": [{"index": 0, "name": "Level", "file": "level"}]})");
        // moveSpeed is 10 units a second, and movementRange.from is the middle of the lane, from
        // which the controller's two clamps are measured.
        assets.write("data/movement.json", R"({"type": "Movement", "moveSpeed": 10, "movementRange": {"from": 0}})");
        assets.write("data/states.json", R"({"type": "AnimatorController",
          "parameters": [{"name": "GamePlay"}, {"name": "BonusLevel"}],
          "states": [{"name": "Home"}, {"name": "GamePlay"}, {"name": "BonusLevel"}], "defaultState": "Home",
          "transitions": [{"anyState": true, "to": "GamePlay", "conditions": [{"parameter": "GamePlay"}]},
                          {"anyState": true, "to": "BonusLevel", "conditions": [{"parameter": "BonusLevel"}]}]})");
        // The clamps differ, 2 and 3, so mixing up the two sides would show: the allowed offsets
        // run from -2 to 3.
        assets.write("level.json", R"({"objects": [
          {"name": "GameManagers", "components": [{"type": "GameManagers"}]},
          {"name": "Cameras", "components": [{"type": "Animator", "controller": "data/states"}]},
          {"name": "Track", "components": [{"type": "SplineComputer", "points": [{"position": [0, 0, 0]},
            {"position": [0, 0, -50]}, {"position": [0, 0, -100]}]}]},
          {"name": "Follower", "components": [{"type": "SplineFollower", "spline": "Track", "followSpeed": 5}],
           "children": [{"name": "Spider", "components": [{"type": "SpiderController",
             "spiderBehaviours": ["data/movement"], "splineMove": "Follower", "cameraStateAnimator": "Cameras",
             "minClamp": 2, "maxClamp": 3, "spiderHandler": "Follower/Spider"},
             {"type": "SpiderHandler", "currentInsect": "Follower/Spider/Model", "levelCanvus": "Follower/Spider/Badge"},
             {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
             {"type": "SphereCollider", "radius": 0.5}],
            "children": [{"name": "Model"}, {"name": "Badge"}]}]}]})");
        engine().loadScene(0);
        // This frame also leaves 1/60 s waiting for the physics clock, which the test of the
        // physics step counts on.
        frames(1);
        spider = engine().find("Spider")->getComponent<SpiderController>();
    }
    float sideways() { return spider->transform().localPosition().x; }
    SpiderController* spider = nullptr;
};

TEST_F(SpiderControllerTest, TheAxisMovesTheSpiderOnlyInGameplayAndStopsAtTheClamps) {
    engine().input().setAxis("Horizontal", 1.0f);
    // Half a second at speed 10 would be 5 units, more than the clamp allows, so an offset of 0
    // means the axis was ignored altogether.
    frames(30);
    EXPECT_EQ(sideways(), 0.0f) << "no control before Gameplay";
    GameManagers::changeGameState(GameState::Gameplay);
    frames(60);
    EXPECT_FLOAT_EQ(sideways(), 3.0f) << "from + maxClamp";
    engine().input().setAxis("Horizontal", -1.0f);
    // From 3 to -2 is 5 units, half a second at speed 10. The full second leaves time to reach the
    // clamp and be held there.
    frames(60);
    EXPECT_FLOAT_EQ(sideways(), -2.0f) << "from - minClamp";
    EXPECT_TRUE(engine().find("Cameras")->getComponent<engine::Animator>()->isInState("GamePlay"));
}

TEST_F(SpiderControllerTest, TheAxisIsReadInThePhysicsStepOnly) {
    GameManagers::changeGameState(GameState::Gameplay);
    engine().input().setAxis("Horizontal", 1.0f);
    engine().step(0.001f); // 1/60 s carried over from the first frame plus this: no physics step yet
    EXPECT_EQ(sideways(), 0.0f);
    // The waiting time is now about 0.0277 s, enough for one step of 0.02 s but not for two, so
    // the spider moves by exactly one step, 0.2 units.
    engine().step(0.01f); // now a 0.02 s step is due
    EXPECT_NEAR(sideways(), 10 * 0.02f, 1e-5);
}

TEST_F(SpiderControllerTest, CompleteParksTheSpiderAndAFailAfterItChangesNothing) {
    GameManagers::changeGameState(GameState::Gameplay);
    frames(10);
    GameManagers::changeGameState(GameState::Complete);
    frames(1);
    // Null means the follower component has been removed, so it can no longer carry the spider
    // along the track.
    EXPECT_EQ(engine().find("Follower")->getComponent<engine::SplineFollower>(), nullptr);
    EXPECT_TRUE(spider->Rigidbody()->isKinematic());
    EXPECT_FALSE(spider->Collider()->enabled());
    // Taken in world space and after the completion, so both forward travel and steering would
    // change it.
    const glm::vec3 parked = spider->transform().position();
    engine().input().setAxis("Horizontal", 1.0f);
    frames(30);
    EXPECT_EQ(spider->transform().position(), parked);
    EXPECT_FALSE(engine().findIncludingInactive("Model")->activeSelf()) << "the worn form is hidden";
    EXPECT_FALSE(engine().findIncludingInactive("Badge")->activeSelf()) << "and so is the level badge";
    GameManagers::changeGameState(GameState::Fail);
    frames(1);
    EXPECT_NE(spider->Rigidbody(), nullptr) << "the run ended with the completion: no fail dismantles it";
    EXPECT_EQ(spider->transform().position(), parked);
    EXPECT_FALSE(engine().findIncludingInactive("Model")->activeSelf());
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0);
}

TEST_F(SpiderControllerTest, SlotsHandOverControlAndPortalsRestoreSpeedAndPlace) {
    GameManagers::changeGameState(GameState::Gameplay);
    engine().input().setAxis("Horizontal", 1.0f);
    // These frames move the spider off the middle, so the place restored later cannot be mistaken
    // for the starting offset of 0.
    frames(5);
    const glm::vec3 place = spider->transform().localPosition();
    spider->PortalEnter();
    EXPECT_EQ(spider->splineMove->followSpeed, 0.0f);
    // Without its parent the spider's local position has another frame of reference, so PortalExit
    // must restore the parent as well as the place beneath it.
    spider->transform().setParent(nullptr);
    spider->PortalExit();
    EXPECT_EQ(spider->splineMove->followSpeed, 5.0f);
    EXPECT_EQ(spider->transform().localPosition(), place);
    EXPECT_EQ(spider->transform().parent(), &engine().find("Follower")->transform());
    // Stopping takes control away from the behaviour but keeps it selected, so the index stays 0.
    spider->StopController();
    EXPECT_FALSE(spider->spiderBehaviours[0]->CanControl());
    EXPECT_EQ(spider->currentBehaviour, 0);
}

} // namespace
