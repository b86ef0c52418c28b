#include "game/core/scene_handler.h"
#include "game/variants/shooting_controller.h"
#include "tests/support/engine_fixture.h"

#include <vector>

using namespace game;

namespace {

// Scenes 1, 2 and 3 each with the router at raceLevelOffSet 3 and a shooting controller, which
// counts every load towards the bounce rule.
class RoutingTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        assets.write("build.json", R"({"scenes": [{"index": 1, "name": "Level", "file": "scene"},
          {"index": 2, "name": "Race", "file": "scene"}, {"index": 3, "name": "Bounce", "file": "scene"}]})");
        assets.write("scene.json", R"({"objects": [{"name": "GameManagers", "components": [{"type": "GameManagers"}]},
          {"name": "Haptics", "components": [{"type": "ViberationManager"}]},
          {"name": "SceneHandler", "components": [{"type": "SceneHandler", "raceLevelOffSet": 3}]},
          {"name": "Shooting", "components": [{"type": "ShootingController"}]}]})");
    }
    /// Presses retry in the current scene and returns the build index that loads.
    int retry() {
        engine().find("SceneHandler")->getComponent<SceneHandler>()->ReloadScene();
        const engine::Scene* before = &engine().activeScene();
        for (int i = 0; i < 120 && &engine().activeScene() == before; ++i) frames(1);
        frames(1);
        return engine().activeScene().buildIndex();
    }
};

TEST_F(RoutingTest, EveryThirdLoadGoesToTheBounceSceneAndRetryWorksFromEveryScene) {
    engine().loadScene(1);
    frames(1);
    std::vector<int> loaded;
    for (int i = 0; i < 7; ++i) loaded.push_back(retry());
    EXPECT_EQ(loaded, (std::vector<int>{1, 1, 3, 1, 1, 3, 1}));
    engine().loadScene(2);
    frames(1);
    EXPECT_EQ(engine().activeScene().name(), "Race");
    EXPECT_EQ(retry(), 3) << "a race load counts too; from the race scene the retry control loads";
}

} // namespace
