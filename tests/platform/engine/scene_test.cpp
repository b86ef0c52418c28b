/*
 * Drives scene loading end to end: build list and scene files go in as JSON, loads are asked for
 * by index or name, and the outcome is read back from the engine. Marker components, created from
 * those files, append to one shared list as they come and go, so a test can compare the exact
 * order of teardown and building. Loads are tried from outside a frame, from inside an update, and
 * asynchronously with activation held back. The last tests give a scene file with an unknown field
 * and an index outside the build list, and look for the error text.
 */
#include "tests/support/engine_fixture.h"

#include "platform/content.h"

using namespace engine;

namespace scene_test {

// Lives at file scope because the engine, not the test, makes the Markers of a scene file. It
// outlasts each test, so SetUp empties it.
std::vector<std::string> events;

// Notes its creation and destruction, and saves a preference when destroyed.
class Marker : public Component {
public:
    std::string label;
    // The key given here is the one scene files must use; a component entry with "lable" instead
    // fails as an unknown field.
    void visitFields(Fields& f) override { f("label", label); }
    void onCreate() override { events.push_back("create " + label); }
    void onDestroy() override {
        events.push_back("destroy " + label);
        prefs().setInt("saved " + label, 1);
    }
};
SPIDER_COMPONENT(Marker);

class SceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        events.clear();
        assets.write("build.json", R"({"scenes": [
            {"index": 0, "name": "Startup", "file": "scenes/a"},
            {"index": 1, "name": "Level", "file": "scenes/b"}]})");
        assets.write("scenes/a.json",
                     R"({"objects": [{"name": "A", "components": [{"type": "Marker", "label": "a"}]}]})");
        assets.write("scenes/b.json",
                     R"({"objects": [{"name": "B", "components": [{"type": "Marker", "label": "b"}]}]})");
    }
};

TEST_F(SceneTest, ASingleLoadTearsTheOldSceneDownBeforeBuildingTheNew) {
    engine().loadScene(0);
    EXPECT_EQ(engine().activeScene().name(), "Startup");
    engine().loadScene("Level");
    // "destroy a" standing before "create b" is the point: the two scenes' objects never overlap
    // during a single load.
    EXPECT_EQ(events, (std::vector<std::string>{"create a", "destroy a", "create b"}));
    EXPECT_EQ(engine().activeScene().buildIndex(), 1);
    EXPECT_EQ(engine().prefs().getInt("saved a"), 1) << "destruction callbacks save";
    EXPECT_EQ(engine().find("A"), nullptr);
}

TEST_F(SceneTest, LoadsRequestedDuringAFrameHappenAtItsEndAndASecondRequestIsIgnored) {
    engine().loadScene(0);
    // Drops "create a", so the later comparison covers only what the stepped frame did.
    events.clear();
    struct Retry : Component {
        void onUpdate() override {
            // Neither call swaps scenes on the spot, so the second still runs in the old scene and
            // finds the first one pending.
            current().loadScene(1);
            current().loadScene(1); // a double tap on retry
        }
    };
    engine().find("A")->addComponent<Retry>();
    engine().step(0.01f);
    EXPECT_EQ(events, (std::vector<std::string>{"destroy a", "create b"}));
    EXPECT_TRUE(logged(LogLevel::Warning, "Load of scene 'Level' ignored: the load of 'Level' is still pending"));
}

TEST_F(SceneTest, AnAsyncLoadWaitsAtNinetyPercentWhileActivationIsHeldBack) {
    engine().loadScene(0);
    auto load = engine().loadSceneAsync(1);
    load->allowActivation = false;
    int completed = 0;
    load->completed.add([&] { ++completed; });
    EXPECT_FLOAT_EQ(load->progress(), 0.0f);
    // More frames than the load needs, showing that progress stops at 0.9 however long activation
    // is held.
    frames(5);
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(engine().activeScene().name(), "Startup");
    // The pending load's own handle comes back, although another scene was asked for.
    EXPECT_EQ(engine().loadSceneAsync(0), load) << "a second load while one is pending is ignored";
    load->allowActivation = true;
    frames(1);
    EXPECT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(engine().activeScene().name(), "Level");
    EXPECT_EQ(engine().find("A"), nullptr) << "the start-up scene went with the single load";
}

TEST_F(SceneTest, PersistentObjectsSurviveLoads) {
    engine().loadScene(0);
    engine().dontDestroyOnLoad(engine().find("A"));
    engine().loadScene(1);
    EXPECT_NE(engine().find("A"), nullptr);
    EXPECT_NE(engine().find("B"), nullptr);
    // The move to the persistent scene is what spares A: the load takes down only the active one.
    EXPECT_EQ(engine().find("A")->scene(), &engine().persistentScene());
}

TEST_F(SceneTest, ABrokenSceneDuringPlayStopsWithTheErrorLine) {
    assets.write("scenes/b.json", R"({"objects": [{"name": "B", "components": [{"type": "Marker", "lable": "b"}]}]})");
    // Scene 0 is intact, so the failure comes with a game already running.
    engine().loadScene(0);
    engine().loadScene(1);
    EXPECT_TRUE(engine().quitRequested());
    EXPECT_EQ(engine().exitCode(), 2);
    EXPECT_NE(engine().contentFailure().find(R"(object "B" component "Marker" field "lable": unknown field)"),
              std::string::npos);
}

TEST_F(SceneTest, UnknownScenesAreRefusedWithAnErrorLine) {
    EXPECT_EQ(engine().loadSceneAsync(7), nullptr);
    EXPECT_TRUE(logged(LogLevel::Error, "Scene '7' is not in the build list"));
}

} // namespace scene_test
