/*
 * Plays the shooting scene with extra objects added: a boss fight, and the speed steps and gun
 * showcase that advance with each load. The extra objects are JSON fragments that begin with a
 * comma and reach the shared scene through Shooting::extra before it loads. The fight is driven by
 * taps and frames, the progress tests by repeated loads over the same preferences. A last test
 * gives the speed steps a profile that shares the runner's saved key and expects the load to be
 * refused.
 */
#include "game/economy/move_speed_upgrade.h"
#include "game/variants/fight_ai.h"
#include "game/variants/fight_area.h"
#include "game/variants/gun_selection_system.h"
#include "game/variants/shooting_speed_manager.h"
#include "tests/game/variants/shooting_fixture.h"

#include <algorithm>

using namespace game;

namespace {

// The area lies at z -10 and the boss at z -18, so the spider enters the trigger and halts well
// short of the boss. The tap hint starts inactive, which lets the test see the fight switch it on.
constexpr const char* kFight = R"(, {"name": "FightArea", "position": [0, 0, -10], "components": [
    {"type": "FightArea", "particalprefeb": "shots/stone", "hitPoint": "Boss/HitPoint", "tap": "Tap"},
    {"type": "BoxCollider", "isTrigger": true, "size": [8, 4, 1]}]},
  {"name": "Tap", "active": false},
  {"name": "Boss", "position": [0, 0, -18], "components": [{"type": "FightAi", "Health": 100, "duration": 0.1,
    "popvalue": 0.2, "visual": "Boss/Visual"}, {"type": "SphereCollider", "isTrigger": true, "radius": 2,
    "center": [0, 1, 0]}], "children": [{"name": "Visual"}, {"name": "HitPoint", "position": [0, 1, 0]}]})";

} // namespace

class FightTest : public ShootingTest {
protected:
    // Press and release fall in separate frames, so the game sees the pointer go down before it
    // goes up.
    void tap() {
        engine::input().queuePointerDown({500, 900});
        frames(1);
        engine::input().queuePointerUp();
        frames(1);
    }
    // Tells whether a stone exists, not how many: two stones would also give 1.
    int stones() const { return engine::find("Stone") ? 1 : 0; }
    // The stone template has to be on disk before a throw asks for "shots/stone".
    void loadFight() {
        assets.write("shots/stone.json", R"({"name": "Stone", "components": [{"type": "Rigidbody", "isKinematic": true},
          {"type": "SphereCollider", "radius": 0.3}]})");
        loadShooting([](Shooting& s) { s.extra = kFight; });
    }
};

// Walks the fight in order: a tap outside the area, the entry, the growth, five throws and a tap
// after the end. Each hit takes 20 of the boss's 100 health, so it reads 80, 60, 40, 20 and 0, and
// the state must stay Gameplay until the fifth hit turns it to Complete.
TEST_F(FightTest, TheBossDiesOnTheFifthProjectilePaysTwentyFiveAndCompletesTheLevel) {
    loadFight();
    tap();
    EXPECT_EQ(stones(), 0) << "taps before the fight area throw nothing";
    moveSpiderTo({0, 0, -10});
    EXPECT_EQ(spider->splineMove.get(), nullptr) << "the spider stays in front of the boss";
    EXPECT_TRUE(spider->Rigidbody()->isKinematic());
    EXPECT_EQ(engine::prefs().getInt("Track"), 1);
    const std::vector<std::string> played = clips();
    EXPECT_EQ(std::count(played.begin(), played.end(), "sounds/BossFight"), 1) << "the fight starts with its clip";
    frames(70);
    EXPECT_TRUE(engine::find("Tap")) << "the hint shows once the spider has grown";
    auto* boss = engine::find("Boss")->getComponent<FightAi>();
    for (int throwIndex = 1; throwIndex <= 5; ++throwIndex) {
        tap();
        EXPECT_EQ(stones(), 1);
        // 70 frames are a little over a second, long enough for the stone to hit and to be removed
        // before the next throw.
        frames(70);
        EXPECT_EQ(stones(), 0) << "gone a second after the throw";
        EXPECT_FLOAT_EQ(boss->aiHealthSystem.m_Health, 100.0f - 20.0f * throwIndex);
        EXPECT_EQ(GameManagers::gameState, throwIndex < 5 ? GameState::Gameplay : GameState::Complete);
    }
    EXPECT_FALSE(engine::find("Tap"));
    EXPECT_EQ(coins(), 25);
    tap();
    EXPECT_EQ(stones(), 0) << "no throws once the level is complete";
}

// Five loads in one data folder: the speed step climbs to the profile's last, the showcase
// entry follows the number of models.
TEST_F(ShootingTest, SpeedStepsAndShowcaseEntriesAdvanceWithEachLoad) {
    assets.write("data/shootspeed.json", R"({"type": "SpeedDataSheet", "speedSheet": [5, 6, 7]})");
    const std::string extra = R"(, {"name": "ShootSpeed", "components": [{"type": "MoveSpeedUpgrade",
        "moveSpeedSheet": "data/shootspeed"}]},
      {"name": "SpeedSteps", "components": [{"type": "ShootingSpeedmanager", "speedUpgrade": "ShootSpeed"}]},
      {"name": "Showcase", "components": [{"type": "GunSelectionSystem",
        "GunsModel": ["Models/M0", "Models/M1", "Models/M2", "Models/M3"],
        "gunPrfiles": [{"StartIndex": 0, "EndIndex": 1}, {"StartIndex": 1, "EndIndex": 3}, {"StartIndex": 3, "EndIndex": 9}]}]},
      {"name": "Models", "children": [{"name": "M0", "active": false}, {"name": "M1", "active": false},
        {"name": "M2", "active": false}, {"name": "M3", "active": false}]})";
    struct Load {
        float speed;
        int speedProgress, gunModelProgress;
        const char* shown; ///< the models active after the load
    };
    // Showcase entries run from StartIndex up to but not including EndIndex: 1 to 3 shows M1 and
    // M2, and 3 to 9 stops at the last model, M3. Speed progress stays at 3, the size of the
    // sheet. Model progress goes on to 4, the number of models, while the last of the three
    // entries keeps showing.
    const Load loads[] = {{5, 1, 1, "M0"}, {6, 2, 2, "M1 M2"}, {7, 3, 3, "M3"}, {7, 3, 4, "M3"}, {7, 3, 4, "M3"}};
    for (const Load& l : loads) {
        loadShooting([&extra](Shooting& s) { s.extra = extra; });
        std::string shown;
        // An inactive model is not found, so the string lists the visible ones in order.
        for (const char* m : {"M0", "M1", "M2", "M3"})
            if (engine::find(std::string("Models/") + m)) shown += (shown.empty() ? "" : " ") + std::string(m);
        EXPECT_EQ(shown, l.shown);
        EXPECT_EQ(engine::prefs().getInt("SpeedProgress"), l.speedProgress);
        EXPECT_EQ(engine::prefs().getInt("GunModelProgress"), l.gunModelProgress);
        EXPECT_FLOAT_EQ(engine::find("ShootSpeed")->getComponent<MoveSpeedUpgrade>()->currentSpeed, l.speed);
    }
    EXPECT_EQ(engine::prefs().getInt("BounceLevel"), 5);
    // A stored value beyond the four models is first pulled back to 3 and then advanced by this
    // load, which gives 4 and not 8.
    engine::prefs().setInt("GunModelProgress", 7);
    loadShooting([&extra](Shooting& s) { s.extra = extra; });
    EXPECT_EQ(engine::prefs().getInt("GunModelProgress"), 4) << "stored as 3, the last model, then 4";
}

// Goes straight to EngineTest's teardown and bypasses anything ShootingTest adds there, as the
// refused load leaves an error in the log and an exit code of 2.
class ShootingRefusalTest : public ShootingTest {
protected:
    void TearDown() override { EngineTest::TearDown(); }
};

// A speed profile on the object "Spider" saves under "SpidermoveSpeed", the key of the runner's
// bought speed. Stepping it at each load would change what the player bought, so the load must
// fail with one error and leave the stored 4 untouched.
TEST_F(ShootingRefusalTest, ASpeedStepProfileOnTheSpidersOwnKeyIsRefused) {
    assets.write("data/shootspeed.json", R"({"type": "SpeedDataSheet", "speedSheet": [5, 6, 7]})");
    engine().prefs().setInt("SpidermoveSpeed", 4);
    engine().prefs().setInt("SpidermoveSpeedData", 1); // bought and saved
    loadShooting([](Shooting& s) {
        s.extra =
            R"(, {"name": "Spider", "components": [{"type": "MoveSpeedUpgrade", "moveSpeedSheet": "data/shootspeed"}]},
          {"name": "SpeedSteps", "components": [{"type": "ShootingSpeedmanager", "speedUpgrade": "Spider"}]})";
    });
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 1);
    bool named = false;
    // The whole log is searched for the part that names object, component, field and key, so text
    // around that part may change freely.
    for (const engine::LogEntry& line : engine::Log::captured())
        named = named || line.text.find("object \"SpeedSteps\" component \"ShootingSpeedmanager\" field "
                                        "\"speedUpgrade\": speed profile on \"Spider\" saves under the runner's "
                                        "key \"SpidermoveSpeed\"") != std::string::npos;
    EXPECT_TRUE(named);
    EXPECT_EQ(engine().exitCode(), 2);
    EXPECT_EQ(engine::prefs().getInt("SpidermoveSpeed"), 4) << "the bought speed level is kept";
}
