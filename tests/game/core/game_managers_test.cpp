/*
 * Checks the game-wide state and the events raised when it changes. A small scene holds the hub
 * and a listener that writes a word into a shared list for each event; tests call changeGameState
 * and compare the list and the stored state. Loading raises Home on the first frame, so tests of
 * later changes run a frame and then clear the list.
 */
#include "game/core/game_managers.h"
#include "tests/support/engine_fixture.h"

using namespace game;

namespace {

// Shared by the whole file, because the scene loader creates the listener and a test has no handle
// to pass it a list of its own. SetUp clears it, so no words carry over between tests.
std::vector<std::string> heard;

// Registers on every state event at creation, as the game's listeners do.
class StateListener : public engine::Component {
public:
    // Passing `this` as the owner ties each handler to the component's life; the reload test
    // depends on that.
    void onCreate() override {
        GameManagers::onHome.add(this, [] { heard.push_back("home"); });
        GameManagers::onGameplay.add(this, [] { heard.push_back("gameplay"); });
        GameManagers::onLevelComplete.add(this, [] { heard.push_back("complete"); });
        GameManagers::onLevelFail.add(this, [] { heard.push_back("fail"); });
        GameManagers::onFreePlay.add(this, [] { heard.push_back("freeplay"); });
    }
};
// Lets the scene file create the listener by its type name.
SPIDER_COMPONENT(StateListener);

class GameManagersTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        heard.clear();
        assets.write("build.json", R"({"scenes": [{"index": 0, "name": "Level", "file": "level"}]})");
        // The listener comes after the hub in the file: Home must still reach it.
        assets.write("level.json", R"({"objects": [{"name": "Hub", "components": [{"type": "GameManagers"}]},
            {"name": "Listener", "components": [{"type": "StateListener"}]}]})");
    }
};

TEST_F(GameManagersTest, HomeIsRaisedOncePerLoadOnTheHubsFirstFrame) {
    // The state is static and outlives a scene, so a stale Fail is planted to show that creating
    // the hub resets it.
    GameManagers::gameState = GameState::Fail;
    engine().loadScene(0);
    EXPECT_EQ(GameManagers::gameState, GameState::Home) << "set at creation, before the first frame";
    EXPECT_TRUE(heard.empty());
    frames(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"home"}));
}

TEST_F(GameManagersTest, AnyStateAtAnyTimeAndRepeatsRaiseAgain) {
    engine().loadScene(0);
    frames(1);
    heard.clear();
    // Holds only one run ending, since a second Complete or Fail in the same scene would be
    // ignored. Every other request counts, even a repeat or a step back to Home.
    for (GameState s : {GameState::Gameplay, GameState::Gameplay, GameState::Home, GameState::Complete,
                        GameState::FreePlay, GameState::FreePlay})
        GameManagers::changeGameState(s);
    EXPECT_EQ(heard, (std::vector<std::string>{"gameplay", "gameplay", "home", "complete", "freeplay", "freeplay"}));
    EXPECT_EQ(GameManagers::gameState, GameState::FreePlay);
    GameManagers::changeGameState(static_cast<GameState>(9));
    EXPECT_EQ(static_cast<int>(GameManagers::gameState), 9) << "an unknown value is stored and raises nothing";
    EXPECT_EQ(heard.size(), 6u);
}

// Two hazards in one physics step, or a growth step after a hurdle, must not end the run twice.
TEST_F(GameManagersTest, ARunEndsOnceTheFirstCompleteOrFailOfASceneCounts) {
    // `requests` follow a Gameplay change, hence the leading "gameplay" in each list. For
    // Complete, Fail, Complete only the first is heard, and the stored state stays Complete: an
    // ignored request does not overwrite it either.
    const struct {
        std::vector<GameState> requests;
        std::vector<std::string> heard;
        GameState last;
    } cases[] = {
        {{GameState::Fail, GameState::Fail}, {"gameplay", "fail"}, GameState::Fail},
        {{GameState::Fail, GameState::Complete}, {"gameplay", "fail"}, GameState::Fail},
        {{GameState::Complete, GameState::Fail, GameState::Complete}, {"gameplay", "complete"}, GameState::Complete},
    };
    for (const auto& c : cases) {
        // The first ending holds for the rest of its scene, so each case needs a fresh load.
        engine().loadScene(0);
        frames(1);
        heard.clear();
        GameManagers::changeGameState(GameState::Gameplay);
        for (GameState s : c.requests) GameManagers::changeGameState(s);
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(GameManagers::gameState, c.last);
        EXPECT_TRUE(GameManagers::RunEnded());
    }
    engine().loadScene(0);
    frames(1);
    EXPECT_FALSE(GameManagers::RunEnded()) << "the next scene's run starts afresh";
    heard.clear();
    // Sent without a Gameplay change before it: an ending counts even when play was never
    // announced.
    GameManagers::changeGameState(GameState::Fail);
    EXPECT_EQ(heard, (std::vector<std::string>{"fail"}));
}

TEST_F(GameManagersTest, AReloadLeavesNoHandlerOfTheOldScene) {
    engine().loadScene(0);
    frames(1);
    engine().loadScene(0);
    frames(1);
    // Both loads created a listener. Had the first one's handler survived, a single Fail would be
    // heard twice.
    heard.clear();
    GameManagers::changeGameState(GameState::Fail);
    EXPECT_EQ(heard, (std::vector<std::string>{"fail"})) << "one listener: the new scene's";
    EXPECT_EQ(GameManagers::onLevelFail.count(), 1);
}

TEST_F(GameManagersTest, AThrowingListenerStopsTheRestOfThatEvent) {
    engine().loadScene(0);
    frames(1);
    // Handlers run in the order they were added, so the one added after the throwing one is never
    // reached, and the exception comes out of changeGameState to its caller.
    GameManagers::onGameplay.add([] { throw std::runtime_error("listener broke"); });
    GameManagers::onGameplay.add([] { heard.push_back("after"); });
    EXPECT_THROW(GameManagers::changeGameState(GameState::Gameplay), std::runtime_error);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "after"), 0);
}

} // namespace
