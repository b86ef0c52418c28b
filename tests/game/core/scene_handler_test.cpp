/*
 * Checks which scene the router loads next, that level numbers are kept per scene, and that
 * leaving for a variant shuts free play. All four scenes in the build list share one file, so
 * every scene has a router and only the build index tells them apart. A test sets the bounce
 * counter, asks for a reload, lets a few frames pass and reads the active index.
 */
#include "game/core/database.h"
#include "game/core/reference_manager.h"
#include "game/core/scene_handler.h"
#include "game/freeplay/player_shifting.h"
#include "platform/haptics.h"
#include "tests/support/engine_fixture.h"

using namespace game;

namespace {

class SceneHandlerTest : public EngineTest {
protected:
    // Builds the list in index order, Startup 0, Level 1, Race 2 and Bounce 3, with a comma before
    // every entry but the first. Tests start in Level.
    void SetUp() override {
        EngineTest::SetUp();
        std::string list = R"({"scenes": [)";
        for (int i = 0; i < 4; ++i) {
            std::string name = i == 0 ? "Startup" : i == 1 ? "Level" : i == 2 ? "Race" : "Bounce";
            list += (i ? "," : "") + std::string(R"({"index": )") + std::to_string(i) + R"(, "name": ")" + name +
                    R"(", "file": "router"})";
        }
        assets.write("build.json", list + "]}");
        assets.write("router.json", R"({"objects": [{"name": "Router",
            "components": [{"type": "SceneHandler", "raceLevelOffSet": 3}, {"type": "ViberationManager"}]}]})");
        engine().loadScene(1);
    }
    // Asks the router for the next scene and returns the build index that got loaded.
    int route(bool progressionComplete) {
        // Looked up on each call, since the previous router went away with its scene.
        auto* router = engine().find("Router")->getComponent<SceneHandler>();
        if (progressionComplete) router->UpdateSceneStatus();
        // The progression status has to be set before this call, which picks the target. The load
        // itself takes effect in the frames that follow.
        router->ReloadScene();
        EXPECT_EQ(engine::haptics().recorder()->pulses().size(), ++pulses) << "a medium pulse with every reload";
        frames(3);
        return engine().activeScene().buildIndex();
    }
    // Running total over all route calls of a test; the recorder's list keeps growing, so each
    // call must add exactly one.
    std::size_t pulses = 0;
};

TEST_F(SceneHandlerTest, RoutesByProgressionAndTheBounceCounter) {
    struct Case {
        int bounceLevel;
        bool progression;
        int expectedIndex;
        int bounceAfter;
    };
    // A counter of 2 stays with Level and is kept; 3 or more goes to Bounce and resets it to 0, as
    // the case of 5 shows. Finished progression wins over the counter: with 3 it goes to Race and
    // leaves the 3 alone.
    for (Case c : {Case{2, false, 1, 2}, Case{3, false, 3, 0}, Case{5, false, 3, 0}, Case{3, true, 2, 3}}) {
        SceneHandler::SetBounceLevel(c.bounceLevel);
        EXPECT_EQ(route(c.progression), c.expectedIndex) << c.bounceLevel << " " << c.progression;
        EXPECT_EQ(SceneHandler::BounceLevel(), c.bounceAfter);
    }
}

TEST_F(SceneHandlerTest, EachSceneKeepsItsOwnLevelNumber) {
    EXPECT_EQ(Database::GetScene(), "Level");
    EXPECT_EQ(Database::GetLevel("Level"), 0) << "a fresh install starts at level 0";
    // Uneven counts, two against one, would expose a number shared between the scenes.
    Database::AdvanceLevel("Level");
    Database::AdvanceLevel("Level");
    Database::AdvanceLevel("Race");
    EXPECT_EQ(Database::GetLevel("Level"), 2);
    EXPECT_EQ(Database::GetLevel("Race"), 1);
}

// Leaving for a variant shuts the free-play switch of a scene that has one; a scene without one
// (an empty slot in its registry) still loads.
TEST_F(SceneHandlerTest, LeavingForAVariantShutsFreePlayWhereThereIsOne) {
    for (bool withFreePlay : {false, true}) {
        // Starts with a comma because it continues the object list right after the router.
        const std::string freePlay = R"(,
            {"name": "Spawn"},
            {"name": "FreePlay", "components": [{"type": "PlayerShifting", "PlayerSpwanPosition": "Spawn"}]},
            {"name": "Refs", "components": [{"type": "RefrenceManager", "playerShifting": "FreePlay"}]})";
        assets.write("router.json", R"({"objects": [{"name": "Router",
            "components": [{"type": "SceneHandler", "raceLevelOffSet": 3}, {"type": "ViberationManager"}]})" +
                                        (withFreePlay ? freePlay : "") + "]}");
        // SetUp has already loaded the older text of this file, so the scene is loaded again to
        // pick up the new one.
        engine().loadScene(1);
        SceneHandler::SetBounceLevel(3);
        engine().find("Router")->getComponent<SceneHandler>()->ReloadScene();
        // Checked before any frame runs, while the old scene is still there. Afterwards the same
        // name would find a new object made from the same file.
        if (withFreePlay) {
            EXPECT_TRUE(engine().find("FreePlay")->getComponent<PlayerShifting>()->isPlayerInBounceLevel);
        }
        frames(3);
        EXPECT_EQ(engine().activeScene().buildIndex(), 3) << withFreePlay;
    }
}

} // namespace
