/*
 * Runs a spider down a generated straight track into an end area and checks what happens there:
 * the entry takes over steering, speed and camera, weaker creatures are eaten for coins, and a
 * stronger creature or the final trigger wins the level. The fixture writes the scene as JSON,
 * counts the end-point and completion events, and then switches to Gameplay, so each test mostly
 * runs frames and inspects the result. One test puts the game's own end area on the same track,
 * and the last ones cover downgrading a creature and refusing one without a badge.
 */
#include "game/core/game_managers.h"
#include "game/core/reference_manager.h"
#include "game/economy/currency_manager.h"
#include "game/finish/end_point_collectable.h"
#include "game/finish/end_point_detection.h"
#include "game/freeplay/power_system.h"
#include "game/player/spider_handler.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/effects.h"
#include "platform/physics.h"
#include "platform/spline.h"
#include "platform/ui.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/synth_wav.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

using namespace game;

namespace {

// A straight track ending in an end area. The spider carries two colliders, so every trigger sees
// it enter twice. A cart without a spider runs ahead of it in the outer lane, through the entry
// and the final trigger but past the creatures.
class EndPointTest : public EngineTest {
protected:
    // Levels count from 0 here while the names in the scene count from 1, so a spider of level 5
    // is written as SpiderLevel6 and a creature of level 3 as SpiderLevel4.
    void load(int spiderLevel, std::array<int, 3> creatureLevels) { loadWith(spiderLevel, inlineArea(creatureLevels)); }
    // The scene around an end area given as one scene object named "EndArea".
    void loadWith(int spiderLevel, const std::string& endArea) {
        // The SoundHandler in the scene below names these four clips, so a file for each is
        // written before the scene loads.
        for (const char* clip : {"HighLevel", "BossEat", "EnemyEat", "EndPointEnemy"})
            writeTestWav(assets, fmt::format("sounds/{}", clip), 0.05);
        assets.write("build.json", R"({"scenes": [{"index": 0, "name": "Level", "file": "level"}]})");
        assets.write("data/movement.json", R"({"type": "Movement", "moveSpeed": 10, "movementRange": {"from": 0}})");
        assets.write("data/states.json", R"({"type": "AnimatorController",
          "parameters": [{"name": "GamePlay"}, {"name": "EndPointCam"}],
          "states": [{"name": "Home"}, {"name": "GamePlay"}, {"name": "EndPointCam"}], "defaultState": "Home",
          "transitions": [{"anyState": true, "to": "GamePlay", "conditions": [{"parameter": "GamePlay"}]},
                          {"anyState": true, "to": "EndPointCam", "conditions": [{"parameter": "EndPointCam"}]}]})");
        // Doubled braces become single ones in the formatted text; {0} takes the number of the
        // spider's level and {1} the end area. Text put in as an argument is not scanned for
        // braces again, so endArea uses plain JSON braces and may carry further scene objects
        // after a comma.
        assets.write("level.json", fmt::format(R"({{"objects": [
          {{"name": "GameManagers", "components": [{{"type": "GameManagers"}}]}},
          {{"name": "RefrenceManager", "components": [{{"type": "RefrenceManager", "spiderController": "Follower/Spider"}}]}},
          {{"name": "Audio", "components": [{{"type": "SoundHandler", "effectSource": "Audio/Effect",
            "highLevelClip": "sounds/HighLevel", "bossEat": "sounds/BossEat", "enemyEatClip": "sounds/EnemyEat",
            "endPointEnemyClip": "sounds/EndPointEnemy"}}],
            "children": [{{"name": "Effect", "components": [{{"type": "AudioSource", "playOnAwake": false}}]}}]}},
          {{"name": "Haptics", "components": [{{"type": "ViberationManager"}}]}},
          {{"name": "Wallet", "components": [{{"type": "CurrencyManager", "coinText": "Canvas/Coins"}}]}},
          {{"name": "Canvas", "components": [{{"type": "Canvas"}}], "children": [
            {{"name": "Coins", "components": [{{"type": "Text", "text": "0"}}]}}]}},
          {{"name": "Cameras", "components": [{{"type": "Animator", "controller": "data/states"}}]}},
          {{"name": "Track", "components": [{{"type": "SplineComputer", "points": [{{"position": [0, 0, 0]}},
            {{"position": [0, 0, -100]}}, {{"position": [0, 0, -200]}}]}}]}},
          {{"name": "Follower", "components": [{{"type": "SplineFollower", "spline": "Track", "followSpeed": 10}}],
           "children": [{{"name": "Spider", "components": [
             {{"type": "SpiderController", "spiderBehaviours": ["data/movement"], "splineMove": "Follower",
               "cameraStateAnimator": "Cameras", "spiderHandler": "Follower/Spider", "minClamp": 3, "maxClamp": 3}},
             {{"type": "SpiderHandler", "visual": "Follower/Spider/Visual", "levelCanvus": "Follower/Spider/Badge",
               "eatParticle": "Follower/Spider/Eat", "endPointeatParticle": "Follower/Spider/EndEat",
               "food": "Follower/Spider/Food", "currentSpiderLevel": "SpiderLevel{0}"}},
             {{"type": "Rigidbody", "isKinematic": true, "useGravity": false}},
             {{"type": "SphereCollider", "radius": 0.5}}, {{"type": "BoxCollider", "size": [1, 1, 1]}}],
             "children": [{{"name": "Visual"}}, {{"name": "Badge"}},
               {{"name": "Eat", "components": [{{"type": "ParticleSystem", "playOnAwake": false}}]}},
               {{"name": "EndEat", "components": [{{"type": "ParticleSystem", "playOnAwake": false}}]}},
               {{"name": "Food", "components": [{{"type": "ParticleSystem", "playOnAwake": false}}]}}]}}]}},
          {{"name": "CartFollower", "position": [0, 0, -3], "components": [{{"type": "SplineFollower", "spline": "Track",
            "followSpeed": 12}}], "children": [{{"name": "Cart", "position": [6.2, 0, 0], "components": [
              {{"type": "Rigidbody", "isKinematic": true, "useGravity": false}}, {{"type": "SphereCollider", "radius": 0.5}}]}}]}},
          {1}]}})",
                                               spiderLevel + 1, endArea));
        EndPointDetection::OnEndPointReached.add([this] { ++endPointReached; });
        engine().loadScene(0);
        GameManagers::onLevelComplete.add([this] {
            ++completes;
            // The position is taken inside the event, at the moment of the win, so a test can tell
            // where the level was won from where the spider rests later.
            completedAtZ = engine().find("Follower/Spider")->transform().position().z;
        });
        // One frame runs before Gameplay begins; the frame counts in the tests start after that,
        // with the spider still near z 0.
        frames(1);
        GameManagers::changeGameState(GameState::Gameplay);
    }
    // The entry at z -10, three creatures at -20, -30 and -40, confetti markers for levels 5 and
    // 6, the final trigger at -50.
    static std::string inlineArea(std::array<int, 3> creatureLevels) {
        // Each creature's text starts with a comma because it is inserted right after the second
        // confetti marker in the children list. Creature i stands at z -20 - 10 * i, so i = 2
        // gives -40.
        std::string creatures;
        for (int i = 0; i < 3; ++i)
            creatures += fmt::format(R"(, {{"name": "Creature{0}", "position": [0, 0, {1}], "components": [
              {{"type": "EndPointCollectable", "_level": "SpiderLevel{2}"}},
              {{"type": "BoxCollider", "isTrigger": true, "size": [6, 4, 1]}}],
              "children": [{{"name": "Model"}}, {{"name": "Badge", "components": [{{"type": "HealthUIHandler",
                "levelTextCount": "EndArea/Creature{0}/Badge/Number", "levelText": "EndArea/Creature{0}/Badge/Caption"}}],
                "children": [{{"name": "Number", "components": [{{"type": "Text"}}]}},
                             {{"name": "Caption", "components": [{{"type": "Text"}}]}}]}}]}})",
                                     i, -20 - 10 * i, creatureLevels[static_cast<std::size_t>(i)] + 1);
        // The widths decide who enters what. The cart is 6.2 off the centre with a radius of 0.5,
        // so it spans 5.7 to 6.7: inside the half width of 7 of the entry and the final trigger,
        // but outside the half width of 3 of the creatures and markers. Both markers come before
        // the first creature, so the spider passes them in every line-up.
        return fmt::format(R"({{"name": "EndArea", "children": [
            {{"name": "Entry", "position": [0, 0, -10], "components": [{{"type": "EndPointDetaction",
              "collider": "EndArea/Entry", "EndPointspeed": 8}}, {{"type": "BoxCollider", "isTrigger": true, "size": [14, 6, 1]}}]}},
            {{"name": "ConfettiLow", "position": [0, 0, -15], "components": [{{"type": "EndPointHandler",
              "spiderLevel": "SpiderLevel6", "conffeti": "EndArea/ConfettiLow"}}, {{"type": "ParticleSystem", "playOnAwake": false}},
              {{"type": "BoxCollider", "isTrigger": true, "size": [6, 6, 1]}}]}},
            {{"name": "ConfettiHigh", "position": [0, 0, -16], "components": [{{"type": "EndPointHandler",
              "spiderLevel": "SpiderLevel7", "conffeti": "EndArea/ConfettiHigh"}}, {{"type": "ParticleSystem", "playOnAwake": false}},
              {{"type": "BoxCollider", "isTrigger": true, "size": [6, 6, 1]}}]}}{0},
            {{"name": "GameEnd", "position": [0, 0, -50], "components": [{{"type": "GameEnd"}},
              {{"type": "BoxCollider", "isTrigger": true, "size": [14, 6, 1]}}]}}]}})",
                           creatures);
    }
    // An eaten creature is inactive and a plain find would return null for it, so the search has
    // to include inactive objects.
    engine::GameObject* creature(int i) { return engine().findIncludingInactive(fmt::format("Creature{}", i)); }
    // Counts the requests recorded for the source named "Effect". A request for the same clip at a
    // volume scale other than 1 is not counted.
    int oneShots(const std::string& clip) {
        int n = 0;
        for (const auto& r : engine::audio().recorder()->requestsFrom("Effect", engine::AudioRequestKind::OneShot))
            n += r.clip == clip && r.volumeScale == 1.0f;
        return n;
    }
    bool confetti(const char* name) {
        return engine().find(fmt::format("EndArea/{}", name))->getComponent<engine::ParticleSystem>()->isPlaying();
    }
    int endPointReached = 0, completes = 0;
    float completedAtZ = 0;
};

TEST_F(EndPointTest, TheEntryTakesControlOnceAndCarriesTheSpiderAtTheEndPointSpeed) {
    load(5, {3, 5, 7});
    engine().input().setAxis("Horizontal", 1.0f);
    // Half a second at 10 units a second brings the spider to about z -5, well short of the entry.
    frames(30); // steering works until the entry
    EXPECT_GT(engine().find("Follower/Spider")->transform().localPosition().x, 2.0f);
    EXPECT_EQ(endPointReached, 0) << "the cart ahead is no spider";
    frames(60); // past the entry at z -10
    engine::GameObject* spider = engine().find("Follower/Spider");
    EXPECT_EQ(endPointReached, 1) << "both colliders of the spider entered";
    EXPECT_EQ(oneShots("sounds/EndPointEnemy"), 1) << "the line of end-point creatures is announced once";
    // The axis is still held at 1 here, so resting at exactly 0.5 shows that the input is ignored.
    // The centred position is 0.5, not 0.
    EXPECT_FLOAT_EQ(spider->transform().localPosition().x, 0.5f) << "centred, and the axis no longer steers";
    EXPECT_FLOAT_EQ(engine().find("Follower")->getComponent<engine::SplineFollower>()->followSpeed, 8.0f);
    EXPECT_TRUE(engine().find("Cameras")->getComponent<engine::Animator>()->isInState("EndPointCam"));
    EXPECT_EQ(engine().find("Follower/Spider/Badge"), nullptr) << "the spider's badge is hidden";
    // With its collider off, the entry cannot be triggered again by anything that follows.
    EXPECT_FALSE(engine().find("EndArea/Entry")->getComponent<engine::Collider>()->enabled());
    // At 8 units a second these 30 frames cover about 4 units, from roughly z -14 to -18: past
    // both markers, but still before the first creature at -20.
    frames(30); // past the markers at z -15 and -16
    EXPECT_TRUE(confetti("ConfettiLow"));
    EXPECT_FALSE(confetti("ConfettiHigh")) << "the spider is below that marker's level";
}

TEST_F(EndPointTest, TheEntrySwitchesThePowerButtonOff) {
    assets.write("templates/egg.json", R"({"name": "Egg"})");
    assets.write("data/egg.json", R"({"type": "EggPower", "powerPrefeb": "templates/egg"})");
    // The power button and the power system follow the end area as further top-level objects,
    // which works because this text lands inside the scene's object list.
    loadWith(5,
             inlineArea({3, 5, 7}) + R"(, {"name": "PowerButton", "components": [{"type": "Image"}, {"type": "Button"}],
        "children": [{"name": "Count", "children": [{"name": "Number", "components": [{"type": "Text"}]}]}]},
      {"name": "Powers", "components": [{"type": "PowerSystem", "powerButton": "PowerButton",
        "buttonSprite": "PowerButton", "PowerAmount": "PowerButton/Count/Number", "PowerAmountObject": "PowerButton/Count",
        "powerBehaviours": ["data/egg"]}]})");
    PowerSystem& powers = *engine().find("Powers")->getComponent<PowerSystem>();
    // The scene's RefrenceManager entry names no power system, so it is set by hand, and this must
    // happen before the spider reaches the entry.
    ReferenceManager::Instance()->powerSystem = &powers;
    // Checking once before the entry shows that it is the entry, not the start of Gameplay, that
    // switches the powers off.
    frames(30);
    EXPECT_FALSE(powers.Disabled());
    frames(60); // past the entry at z -10
    EXPECT_TRUE(powers.Disabled());
    EXPECT_FALSE(engine().find("PowerButton/Count")) << "the count is hidden";
}

TEST_F(EndPointTest, TheSpiderEatsTheLineUntilOneIsTooStrongAndWinsThere) {
    // Each eaten creature is worth 5 coins, so two give 10 and three give 15. An equal level is
    // still eaten: the level-5 spider takes the 5 in the first case and stops at the 7. In the
    // second case the 3 and the 2 stay uneaten although they are weaker, because the run has
    // already ended at the 6 in front of them.
    struct Case {
        int spider;
        std::array<int, 3> line;
        std::array<bool, 3> eaten;
        int coins;
        float stopZ; // where the level is won
        int highLevelClips, bossEatClips;
    } cases[] = {
        {5, {3, 5, 7}, {true, true, false}, 10, -40, 1, 0},
        {5, {6, 3, 2}, {false, false, false}, 0, -20, 1, 0}, // the first one already stops it
        {10, {3, 5, 7}, {true, true, true}, 15, -50, 0, 1},  // out-levels the line: the final trigger
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("spider {} against {} {} {}", c.spider, c.line[0], c.line[1], c.line[2]));
        // The cases share one fixture object, so each one drops the old engine and clears the
        // counters before it loads its own scene.
        engine_.reset();
        endPointReached = completes = 0;
        load(c.spider, c.line);
        // Reaching z -50 takes about 6 seconds, one at speed 10 up to the entry and about five at
        // speed 8 after it. The rest of the 8 seconds shows that the spider stays parked and that
        // no second win follows.
        frames(60 * 8);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(!creature(i)->activeSelf(), c.eaten[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(CurrencyManager::Instance()->GetCollectedCoins(), c.coins);
        EXPECT_EQ(completes, 1) << "won once, whatever else enters";
        // Contact comes about one unit before a trigger's centre, half from the trigger's depth
        // and half from the spider, so the tolerance of 1.5 allows -39 for a creature at -40. A
        // win set off by the cart would fail here in the third case, as the spider would still be
        // far from -50.
        EXPECT_NEAR(completedAtZ, c.stopZ, 1.5f);
        EXPECT_NEAR(engine().find("Follower/Spider")->transform().position().z, c.stopZ, 1.5f) << "parked there";
        EXPECT_EQ(oneShots("sounds/HighLevel"), c.highLevelClips);
        EXPECT_EQ(oneShots("sounds/BossEat"), c.bossEatClips);
        EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0);
    }
}

// The game's own end area, with the looks and badges it nests, in front of a level-5 spider.
TEST_F(EndPointTest, TheGamesEndAreaPaysForTheCreaturesALevelFiveSpiderCanEat) {
    // Copies one of the game's content files into the test's asset folder under the same path, so
    // that references between the files still resolve. Content that the end area newly refers to
    // has to be added to the copies below.
    auto copy = [this](const std::string& path) {
        std::ifstream in(std::string(SPIDER_SOURCE_DIR) + "/assets/" + path + ".json");
        ASSERT_TRUE(in) << path;
        std::stringstream text;
        text << in.rdbuf();
        assets.write(path + ".json", text.str());
    };
    copy("templates/finish/EndArea");
    copy("templates/creatures/LevelBadge");
    copy("data/looks/CreatureMotion");
    // Two-digit padding matches the file names, from Creature02 to Creature11.
    for (int look = 2; look <= 11; ++look) copy(fmt::format("templates/looks/Creature{:02}", look));
    loadWith(5, R"({"template": "templates/finish/EndArea", "name": "EndArea", "position": [0, 0, -10]})");
    // The message is built only if the check fails; it then lists the captured log, which tells
    // why the scene did not load.
    ASSERT_NE(engine().find("Follower/Spider"), nullptr) << [] {
        std::string errors;
        for (const auto& line : engine::Log::captured()) errors += line.text + "\n";
        return errors;
    }();
    engine().find("Follower/Spider")->getComponent<SpiderHandler>()->ApplySpecialBooster(); // badges recolour
    // The path is searched among active objects, so a badge can be read this way only while its
    // creature has not been eaten.
    auto badge = [this](int creature) {
        return engine()
            .find(fmt::format("EndArea/Line/EndCreature{:02}/Badge/Number", creature))
            ->getComponent<engine::Text>();
    };
    // The badges read here show one more than the creature's place in the line: the first shows 02
    // and the sixth 07. The colour turns from green to red between the fifth and the sixth, which
    // is where the run must stop.
    EXPECT_EQ(badge(1)->text, "02");
    EXPECT_EQ(badge(5)->color, (engine::Color{0, 1, 0, 1})) << "the spider can eat it";
    EXPECT_EQ(badge(6)->text, "07");
    EXPECT_EQ(badge(6)->color, (engine::Color{1, 0, 0, 1}));
    EXPECT_NE(engine().find("EndArea/TrackLook0"), nullptr) << "the first end-track look while Track is 0";
    EXPECT_EQ(engine().find("EndArea/TrackLook1"), nullptr);

    auto burst = [this](int marker) {
        return engine().find(fmt::format("EndArea/Confetti{}/Burst", marker))->getComponent<engine::ParticleSystem>();
    };
    // Stops at the first frame with a win, so the bursts are checked right then and not after they
    // may have run out. The limit of 8 seconds keeps the loop finite if no win comes.
    for (int frame = 0; frame < 60 * 8 && completes == 0; ++frame) frames(1);
    EXPECT_TRUE(burst(2)->isPlaying()) << "passed just before the strong creature";
    EXPECT_FALSE(burst(3)->isPlaying());
    // Another second shows that the win is not repeated and that the sixth creature is not eaten
    // late.
    frames(60);
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(engine().find(fmt::format("EndArea/Line/EndCreature{:02}", i)) == nullptr, i <= 5) << i;
    // Five creatures at 5 coins each.
    EXPECT_EQ(CurrencyManager::Instance()->GetCollectedCoins(), 25);
    EXPECT_EQ(completes, 1);
    EXPECT_NEAR(completedAtZ, -41.0f, 1.5f) << "stopped at the sixth creature";
    EXPECT_EQ(endPointReached, 1);
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0);
}

// Downgrading lowers the creature a level and shows the level it had; the lowest level stays.
TEST_F(EndPointTest, ADowngradeLowersTheCreatureButNotBelowTheLowestLevel) {
    // The first creature starts as SpiderLevel4 and goes down to SpiderLevel3. The second starts
    // as SpiderLevel1, the lowest, and has to stay there.
    load(5, {3, 0, 7});
    frames(1);
    struct Case {
        int creature;
        SpiderLevel after;
        const char* badge;
    } cases[] = {{0, SpiderLevel::SpiderLevel3, "03"}, {1, SpiderLevel::SpiderLevel1, "01"}};
    for (const Case& c : cases) {
        auto* end = creature(c.creature)->getComponent<EndPointCollectable>();
        end->DowngradeLevel();
        EXPECT_EQ(end->LevelAI(), c.after) << c.creature;
        // The number kept beside the level must change together with it.
        EXPECT_EQ(end->aiLevel, static_cast<int>(c.after));
        EXPECT_EQ(engine()
                      .find(fmt::format("EndArea/Creature{}/Badge/Number", c.creature))
                      ->getComponent<engine::Text>()
                      ->text,
                  c.badge);
    }
}

// Every level change recolours the end-point badges, so a creature without one would stop them
// all: it is refused when its content loads.
TEST_F(EndPointTest, AnEndPointCreatureWithoutABadgeIsRefusedAtLoad) {
    // Creates the engine first, because the scene is loaded below through a free function and not
    // through the engine object.
    engine();
    assets.write("scenes/line.json", R"({"objects": [{"name": "Line", "children": [{"name": "Creature",
      "components": [{"type": "EndPointCollectable"}], "children": [{"name": "Model"}]}]}]})");
    // Catching the exception by hand allows the whole message to be compared, including the file,
    // the object's path and the component it names.
    try {
        engine::loadSceneFile("scenes/line", "Line", 0);
        ADD_FAILURE() << "a creature without a badge loads";
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(std::string(e.what()), assets.str() + R"(/scenes/line.json: object "Line/Creature" component )"
                                                        R"("EndPointCollectable": an end-point creature needs a level )"
                                                        "badge (a HealthUIHandler among its children)");
    }
    // A refused scene must leave no half-built objects behind.
    EXPECT_TRUE(engine().allObjects().empty());
}

} // namespace
