/*
 * Instantiates a level template that carries a placer and checks the names, order, places and
 * parents of what it spawned. place writes the template and creates the level, and spawned lists
 * the children that the placer added. No frame is run in between, so the spawning has to be
 * complete when instantiate returns.
 */
#include "game/level/level_objects_placer.h"
#include "tests/support/engine_fixture.h"

using namespace game;

namespace {

// A level template whose placer spawns from two small sheets: creatures of levels 2 and 5, food
// of kinds Orange and Fish.
class LevelObjectsPlacerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Each template's name equals its file name, so a spawned object's name shows which sheet
        // entry it came from.
        for (const char* name : {"Two", "Five", "Orange", "Fish"})
            assets.write(std::string("templates/") + name + ".json", std::string(R"({"name": ")") + name + R"("})");
        // Level names count from 1 and levels from 0, so SpiderLevel3 is level 2. The order
        // matters: Two and Orange come first in their sheets and are the ones used for missing
        // kinds.
        assets.write("data/creatures.json", R"({"type": "InsectDataSheet", "spiderDataSheets": [
          {"insect": "templates/Two", "level": "SpiderLevel3"}, {"insect": "templates/Five", "level": "SpiderLevel6"}]})");
        assets.write("data/food.json", R"({"type": "CollectableDataSheet", "collectAbleDatas": [
          {"collectablePrefeb": "templates/Orange", "collectableType": "Orange"},
          {"collectablePrefeb": "templates/Fish", "collectableType": "Fish"}]})");
    }
    // The extra text lands behind the collectable list inside the placer's JSON, so it must begin
    // with a comma. The level stands at x = 100, which makes a spawn placed by local instead of
    // world position show up.
    engine::GameObject& place(const std::string& extra) {
        assets.write("level.json",
                     R"({"name": "Level", "position": [100, 0, 0], "components": [{"type": "LevelObjectsPlacer",
          "dataHolder": "data/creatures", "fruitDataHolder": "data/food",
          "spiderData": [{"levelType": "SpiderLevel6", "spawnPos": "Points/A"}, {"levelType": "SpiderLevel3", "spawnPos": "Points/B"},
                         {"levelType": "SpiderLevel30", "spawnPos": "Points/C"}],
          "collectable": [{"collectableType": "Fish", "spawnPos": "Points/A"}, {"collectableType": "Skull", "spawnPos": "Points/B"}])" +
                         extra + R"(}],
          "children": [{"name": "Points", "children": [{"name": "A", "position": [1, 0, -10], "rotation": [0, 30, 0]},
            {"name": "B", "position": [-1, 0, -20]}, {"name": "C", "position": [0, 0, -30]}]}, {"name": "Box"}]})");
        return *engine::instantiate(*resources().load<engine::Template>("level"));
    }
    // Names of the spawned objects under parent, in order.
    static std::vector<std::string> spawned(const engine::Transform& parent) {
        // Looks at direct children only, and leaves out the template's own Points and Box.
        std::vector<std::string> names;
        for (engine::Transform* child : parent.children())
            if (child->gameObject().name() != "Points" && child->gameObject().name() != "Box")
                names.push_back(child->gameObject().name());
        return names;
    }
};

TEST_F(LevelObjectsPlacerTest, CreaturesThenFoodSpawnByKindAtTheirPointsWithTheFirstEntryForMissingKinds) {
    engine::GameObject& level = place("");
    // SpiderLevel6 gives Five, SpiderLevel3 gives Two, and SpiderLevel30 falls back to Two; then
    // Fish matches and Skull falls back to Orange.
    EXPECT_EQ(spawned(level.transform()), (std::vector<std::string>{"Five", "Two", "Two", "Fish", "Orange"}))
        << "level 30 and Skull are not in the sheets: their first entries stand in";
    // Points and Box hold places 0 and 1, so the first spawn is child 2. Point A at x = 1 in a
    // level at x = 100 gives the world x of 101.
    const engine::Transform& five = *level.transform().children()[2];
    EXPECT_NEAR(glm::distance(five.position(), glm::vec3(101, 0, -10)), 0.0f, 1e-4);
    EXPECT_NEAR(five.eulerAngles().y, 30.0f, 1e-3);
}

TEST_F(LevelObjectsPlacerTest, TheContainerTakesTheSpawnsAndTheSwitchKeepsTheLevelEmpty) {
    engine::GameObject& boxed = place(R"(, "spiderContainer": "Box")");
    // Three creatures and two foods make five, all under the box and none directly under the
    // level.
    EXPECT_EQ(spawned(*boxed.transform().find("Box")).size(), 5u);
    EXPECT_TRUE(spawned(boxed.transform()).empty());
    engine::GameObject& empty = place(R"(, "spawnObjects": false)");
    EXPECT_TRUE(spawned(empty.transform()).empty());
}

TEST_F(LevelObjectsPlacerTest, SpawnListsWithoutASheetAreRefused) {
    // One creature is listed but dataHolder is left out, which must be an error even though the
    // level type itself is valid.
    assets.write("bad.json", R"({"name": "Bad", "components": [{"type": "LevelObjectsPlacer",
      "spiderData": [{"levelType": "SpiderLevel1", "spawnPos": "."}]}]})");
    try {
        engine::instantiate(*resources().load<engine::Template>("bad"));
        // Reached only when instantiate does not throw; the refusal arrives here as an exception
        // rather than as a logged line and exit code.
        FAIL() << "refused";
    } catch (const engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("field \"dataHolder\": creatures to spawn need a sheet"),
                  std::string::npos)
            << e.what();
    }
}

} // namespace
