/*
 * Runs the spider through portal gates onto bonus tracks and back, and checks that speed, place,
 * fog and saved count come out right. loadPortalScene() writes gates, levels and tracks as JSON,
 * loads the scene and starts gameplay; run() then carries the spider into the gate 20 units ahead.
 * With a granting ad source the PortalManager moves the spider to a second follower while the main
 * one waits at speed 0, and the exit gate reverses this. Boosters are applied before or during the
 * bonus ride to show which follower they change. The last test feeds in scenes that must be
 * refused at load.
 */
#include "game/boosters/special_booster.h"
#include "game/boosters/super_booster.h"
#include "game/core/database.h"
#include "game/variants/bonus_level_gates.h"
#include "game/variants/portal_manager.h"
#include "platform/render_settings.h"
#include "tests/support/runner_scene.h"

#include <fmt/format.h>

#include <optional>

using namespace game;

namespace {

// The runner scene with five level slots whose templates run straight down -z with a portal gate
// 20 units in, and four bonus tracks (B0..B3) 60 units long built 1000 units aside, each with its
// exit gate 40 units in. Bonus track n is ridden at 20 + n and has fog from 50 + n to 150 + n.
class PortalTest : public RunnerSceneTest {
protected:
    // mainGate names the template placed on each main level. tracks replaces the list of bonus
    // tracks: left out it means the four built here, while an empty string means a scene with
    // none. managerFields is a JSON fragment that must end with a comma unless it is empty, since
    // more fields follow it.
    void loadPortalScene(const std::string& mainGate = "EntryGate", const std::optional<std::string>& tracks = {},
                         const std::string& managerFields = R"("bonusFollower": "BonusFollower",)") {
        writeGate("EntryGate", true);
        writeGate("ExitGate", false);
        for (int n = 0; n < 5; ++n)
            assets.write(fmt::format("levels/L{}.json", n), fmt::format(R"({{"name": "L{}", "children": [
              {{"name": "Curve", "components": [{{"type": "SplineComputer", "points": [{{"position": [0, 0, 0]}},
                {{"position": [0, 0, -200]}}, {{"position": [0, 0, -400]}}]}}]}},
              {{"template": "templates/{}", "name": "Gate", "position": [0, 0, -20]}}]}})",
                                                                        n, mainGate));
        for (int n = 0; n < 4; ++n)
            assets.write(fmt::format("bonus/B{}.json", n), fmt::format(R"({{"name": "B{}", "children": [
              {{"name": "Curve", "components": [{{"type": "SplineComputer", "points": [{{"position": [0, 0, 0]}},
                {{"position": [0, 0, -60]}}]}}]}},
              {{"template": "templates/ExitGate", "name": "Gate", "position": [0, 0, -40]}}]}})",
                                                                       n));
        std::string slots, holders, bonus, bonusHolders;
        for (int n = 0; n < 5; ++n) {
            // Slot n has fog from n to 100 + n, so slot 0 gives the 0 and 100 that the return from
            // a bonus track must bring back.
            slots += fmt::format(R"({}{{"TrackData": "Levels/S{}", "trackFollower": "Follower", "fogStartValue": {},
              "fogEndValue": {}}})",
                                 n ? "," : "", n, n, 100 + n);
            holders += fmt::format(R"({}{{"name": "S{}", "active": false}})", n ? "," : "", n);
        }
        for (int n = 0; n < 4; ++n) {
            // The track number also becomes the decimal digit of the fog's red part: track 2 gets
            // 0.2, speed 22 and fog from 52 to 152.
            bonus +=
                fmt::format(R"({0}{{"TrackData": "BonusTracks/T{1}", "speed": {2}, "fogColor": [0.{1}, 0.9, 0.1, 1],
              "fogStartValue": {3}, "fogEndValue": {4}}})",
                            n ? "," : "", n, 20 + n, 50 + n, 150 + n);
            bonusHolders += fmt::format(R"({}{{"name": "T{}", "active": false}})", n ? "," : "", n);
        }
        // Has to be set before load(), which builds the scene's registry from it.
        registryFields = R"(, "levelHandler": "LevelHandler", "portalManager": "Portals")";
        load(R"({"name": "Levels", "children": [)" + holders + R"(]},
          {"name": "LevelHandler", "components": [{"type": "LevelHandler", "resourceLocation": "levels/L",
            "levels": [)" +
             slots +
             R"(]}]},
          {"name": "BonusFollower", "components": [{"type": "SplineFollower"}]},
          {"name": "BonusTracks", "position": [1000, 0, 0], "children": [)" +
             bonusHolders + R"(]},
          {"name": "Portals", "components": [{"type": "PortalManager", "resourceLocation": "bonus/B", )" +
             managerFields + R"( "player": "Follower/Spider", "portalLevel": [)" + tracks.value_or(bonus) + "]}]}" +
             extraObjects);
        GameManagers::changeGameState(GameState::Gameplay);
        BonusLevelGates::onBonusEnter.add([this] { ++bonusEntries; });
    }
    // The flag is formatted as true or false, which is also valid JSON. The collider is the gate's
    // own, and the visual is a child, so a spent gate can hide its look while the gate object
    // stays active.
    void writeGate(const std::string& name, bool entry) {
        assets.write("templates/" + name + ".json", fmt::format(R"({{"name": "{}", "components": [
          {{"type": "BoxCollider", "isTrigger": true, "size": [8, 4, 1]}},
          {{"type": "BonusLevelGates", "collider": ".", "visual": "Look", "isPortalEnterGate": {}}}],
          "children": [{{"name": "Look"}}]}})",
                                                                name, entry));
    }
    PortalManager& portals() { return *component<PortalManager>("Portals"); }
    /// The level's gate, as the loader handed it to the registry.
    BonusLevelGates& levelGate() { return *ReferenceManager::Instance()->bonusLevelGates; }
    bool lookShown(const BonusLevelGates& gate) { return gate.visual->activeSelf(); }
    /// Steps frames until the spider is back from its bonus track (at most `seconds`).
    void rideBack(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f) && portals().OnBonusTrack(); ++i) frames(1);
    }
    engine::Transform* spiderParent() { return engine().find("Spider")->transform().parent(); }
    float spiderZ() { return engine().find("Spider")->transform().position().z; }
    const engine::RenderSettingsValues& look() { return engine::renderSettings().values(); }
    int bonusEntries = 0;
    /// More root objects (JSON, starting with a comma).
    std::string extraObjects;
};

// The button boosters beside the scene's shield, each adding 5 to the follow speed.
constexpr const char* kButtonBoosters = R"(,
  {"name": "Special", "components": [{"type": "SpecialBooster", "spiderHandler": "Follower/Spider", "boosterSpeed": 5}]},
  {"name": "Super", "components": [{"type": "SuperBooster", "spiderHandler": "Follower/Spider", "boosterSpeed": 5}]})";

// Nine earlier starts over four tracks give 9 % 4 = 1, so the ride uses B1 with speed 21 and fog
// from 51 to 151, and the saved count becomes 10. The test reads the state in the middle of the
// ride, then the restored state, then the count once more, because the return must not add to it.
TEST_F(PortalTest, ARewardedEntryRidesTheNextBonusTrackAndTheExitReturnsToTheMainTrackWhereItLeft) {
    savedPrefs = {{"PortalLevel", 9}};
    GrantingAds ads;
    loadPortalScene();
    ASSERT_EQ(ReferenceManager::Instance()->bonusLevelGates.get(),
              engine().find("Levels/S0/L0/Gate")->getComponent<BonusLevelGates>())
        << "the loader keeps the level's gate for the reward";
    // At 10 units a second the gate 20 units ahead is reached after about two seconds, so this
    // stops early in the bonus ride.
    run(2.5f);
    EXPECT_EQ(ads.shown, 1);
    ASSERT_TRUE(portals().OnBonusTrack()) << capturedErrors();
    EXPECT_EQ(portals().levelNo, 1) << "four tracks after nine starts";
    EXPECT_EQ(Database::PortalLevel(), 10);
    EXPECT_EQ(bonusEntries, 1);
    ASSERT_TRUE(portals().loadedLevel);
    EXPECT_EQ(portals().loadedLevel->name(), "B1");
    EXPECT_TRUE(engine().find("BonusTracks/T1")) << "its holder is active";
    EXPECT_EQ(spiderParent(), &engine().find("BonusFollower")->transform());
    EXPECT_FLOAT_EQ(follower->followSpeed, 0.0f) << "the main follower waits";
    EXPECT_FLOAT_EQ(component<engine::SplineFollower>("BonusFollower")->followSpeed, 21.0f);
    EXPECT_EQ(look().fogStartDistance, 51.0f);
    EXPECT_EQ(look().fogEndDistance, 151.0f);
    EXPECT_NEAR(engine().find("Spider")->transform().position().x, 1000.0f, 1.0f) << "riding the bonus track";
    // The main follower stands still during the ride, so its position now is the point where the
    // spider left.
    const double leftAt = follower->percent();

    rideBack(2.5f);
    EXPECT_FALSE(portals().OnBonusTrack());
    EXPECT_EQ(spiderParent(), &follower->transform());
    EXPECT_FLOAT_EQ(follower->followSpeed, 10.0f) << "its speed is back";
    EXPECT_NEAR(follower->percent(), leftAt, 1e-3) << "where it left (within the frame it came back in)";
    // A little more running shows that the main follower really moves again and did not just get
    // its speed value back.
    run(0.5f);
    EXPECT_GT(follower->percent(), leftAt) << "and it runs on from there";
    EXPECT_NEAR(engine().find("Spider")->transform().position().x, 0.0f, 1e-3);
    EXPECT_EQ(look().fogStartDistance, 0.0f) << "slot 0's fog again";
    EXPECT_EQ(look().fogEndDistance, 100.0f);
    EXPECT_EQ(Database::PortalLevel(), 10);
    EXPECT_EQ(capturedErrors(), "");
}

TEST_F(PortalTest, TheTrackCycleFollowsTheSavedCount) {
    struct Case {
        int started, tracks, expected;
    };
    // The track is the number of starts modulo the number of tracks, so 4 of 4 wraps to 0. A
    // negative count gives 0: the plain C++ remainder of -3 and 4 is -3, which is no valid index.
    for (const Case c : {Case{0, 4, 0}, Case{3, 4, 3}, Case{4, 4, 0}, Case{9, 4, 1}, Case{7, 1, 0}, Case{-3, 4, 0}})
        EXPECT_EQ(PortalManager::ChooseTrack(c.started, c.tracks), c.expected) << c.started << " of " << c.tracks;
}

// The gate is touched and used up, yet the count stays 0 and the spider keeps its parent. In 2.5 s
// at 10 units a second it covers 25 units, so a stop at the gate would show in the distance.
TEST_F(PortalTest, WithoutARewardTheGateIsSpentAndTheSpiderRunsOn) {
    loadPortalScene(); // no ad source: no ad shows, nothing is granted
    const float before = spiderZ();
    run(2.5f);
    EXPECT_FALSE(levelGate().collider->enabled());
    EXPECT_FALSE(lookShown(levelGate()));
    EXPECT_FALSE(portals().OnBonusTrack());
    EXPECT_EQ(Database::PortalLevel(), 0);
    EXPECT_EQ(spiderParent(), &follower->transform());
    EXPECT_NEAR(spiderZ(), before - 25.0f, 0.5f) << "at full speed past the spent gate";
}

// Puts an exit gate where the entry gate belongs. No ride has stored a speed to return to, so the
// gate must leave the running speed of 10 as it is; after 3.5 s the spider is then near z -35,
// past the -30 checked.
TEST_F(PortalTest, AnExitGateTouchedWithoutAnEntryLeavesTheSpiderRunning) {
    loadPortalScene("ExitGate");
    run(2.5f);
    EXPECT_FLOAT_EQ(follower->followSpeed, 10.0f) << "no saved speed of 0 is restored";
    EXPECT_FALSE(lookShown(levelGate())) << "the gate is spent";
    run(1.0f);
    EXPECT_LT(spiderZ(), -30.0f);
    EXPECT_EQ(capturedErrors(), "");
}

// The shield is applied before the spider reaches the gate. The whole gate object goes inactive,
// so no ad is shown and no track is counted.
TEST_F(PortalTest, AShieldOnTheMainTrackTakesTheEntryGateAway) {
    GrantingAds ads;
    loadPortalScene();
    ReferenceManager::Instance()->shieldBoost->ApplyBooster();
    EXPECT_FALSE(levelGate().gameObject().activeSelf());
    run(2.5f);
    EXPECT_EQ(ads.shown, 0);
    EXPECT_FALSE(portals().OnBonusTrack());
    EXPECT_EQ(Database::PortalLevel(), 0);
}

TEST_F(PortalTest, AShieldOnTheBonusTrackKeepsItsExitGateAndTheMainFollowerWhereItWas) {
    GrantingAds ads;
    loadPortalScene();
    run(2.5f);
    ASSERT_TRUE(portals().OnBonusTrack()) << capturedErrors();
    const double leftAt = follower->percent();
    ReferenceManager::Instance()->shieldBoost->ApplyBooster();
    // The saved count starts at 0, so the ride is on track 0. The exit gate must survive the
    // shield, because the spider has no other way back in this scene.
    EXPECT_TRUE(engine().find("BonusTracks/T0/B0/Gate")) << "the exit gate stays";
    EXPECT_FALSE(levelGate().gameObject().activeSelf()) << "while entry gates go, spent or not";
    rideBack(3.0f);
    ASSERT_FALSE(portals().OnBonusTrack()) << "the spider came back";
    EXPECT_EQ(spiderParent(), &follower->transform());
    // The shield's speed-up drove the empty main follower on; back, it stands where it left.
    EXPECT_NEAR(follower->percent(), leftAt, 1e-3);
}

// Covers three boosters, each with a boost that ends during the ride and one that outlasts it. A
// boost adds 5 to track 0's speed of 20 and leaves the waiting main follower at 0. After the exit
// the main speed must be 10, both at once and after the long boost has run out, so the bonus is
// neither carried over nor taken off twice.
TEST_F(PortalTest, ABoostOnTheBonusTrackSpeedsTheSpiderThereAndTheExitRestoresTheMainSpeedExactly) {
    struct Case {
        const char* booster;
        float time; // 1 s ends on the bonus track, 6 s is still running at the exit
    };
    for (const Case c : {Case{"Special", 1.0f}, Case{"Special", 6.0f}, Case{"Super", 1.0f}, Case{"Super", 6.0f},
                         Case{"Shield", 1.0f}, Case{"Shield", 6.0f}}) {
        const std::string what = fmt::format("{} for {} s", c.booster, c.time);
        GrantingAds ads;
        extraObjects = kButtonBoosters;
        loadPortalScene();
        // A value other than 1 shows that the walking pace is put back to what it was and not to a
        // fixed default.
        spider->currentAnimator->speed = 1.5f;
        run(2.5f);
        ASSERT_TRUE(portals().OnBonusTrack()) << what << capturedErrors();
        auto& bonusFollower = *component<engine::SplineFollower>("BonusFollower");
        auto* booster = engine().find(c.booster)->getComponent<TimedBooster>();
        // Shortened or lengthened before the booster is applied, so the new time counts for this
        // boost.
        booster->boosterTime = c.time;
        // boosterTime is reached through TimedBooster, but ApplyBooster is called on the concrete
        // type, so a cast finds the type that fits.
        if (auto* special = dynamic_cast<SpecialBooster*>(booster)) special->ApplyBooster();
        if (auto* super = dynamic_cast<SuperBooster*>(booster)) super->ApplyBooster();
        if (auto* shield = dynamic_cast<ShieldBoost*>(booster)) shield->ApplyBooster();
        EXPECT_FLOAT_EQ(bonusFollower.followSpeed, 25.0f) << what << ": the follower that carries the spider";
        EXPECT_FLOAT_EQ(follower->followSpeed, 0.0f) << what << ": the main follower still waits";
        // The long boost is still running at this point, so only the short one can be checked for
        // its end on the bonus track.
        if (c.time < 2.0f) {
            run(c.time + 0.1f);
            EXPECT_FLOAT_EQ(bonusFollower.followSpeed, 20.0f) << what << ": the bonus track's own speed again";
        }
        rideBack(3.0f);
        ASSERT_FALSE(portals().OnBonusTrack()) << what;
        EXPECT_FLOAT_EQ(follower->followSpeed, 10.0f) << what;
        // The ride back takes about a second, so five more seconds go past the end of the 6 s
        // boost.
        run(5.0f);
        EXPECT_FLOAT_EQ(follower->followSpeed, 10.0f) << what << ": the boost's end touches the main track not";
        EXPECT_FLOAT_EQ(spider->currentAnimator->speed, 1.5f) << what << ": the form walks at its pace again";
        EXPECT_EQ(capturedErrors(), "") << what;
    }
}

// Here the boost begins on the main track and its 2.5 s run out on the bonus track. The entry must
// store the plain 10 and not the boosted 15, and the end of the boost must not subtract 5 from
// either follower.
TEST_F(PortalTest, ABoostFromTheMainTrackEndingOnTheBonusTrackLeavesNothingBehind) {
    GrantingAds ads;
    extraObjects = kButtonBoosters;
    loadPortalScene();
    spider->currentAnimator->speed = 1.5f;
    auto& special = *component<SpecialBooster>("Special");
    special.boosterTime = 2.5f;
    special.ApplyBooster();
    EXPECT_FLOAT_EQ(follower->followSpeed, 15.0f);
    // 1.5 s at 15 units a second are 22.5 units, past the gate at 20, with a second of boost left.
    run(1.5f); // 20 units at 15 a second: through the entry gate
    ASSERT_TRUE(portals().OnBonusTrack()) << capturedErrors();
    auto& bonusFollower = *component<engine::SplineFollower>("BonusFollower");
    EXPECT_FLOAT_EQ(bonusFollower.followSpeed, 20.0f) << "the main track's boost does not ride along";
    EXPECT_FLOAT_EQ(follower->followSpeed, 0.0f);
    EXPECT_FLOAT_EQ(ReferenceManager::Instance()->spiderController->currentSpeed, 10.0f)
        << "the speed kept for the exit has no bonus in it";
    // 1.5 + 1.2 = 2.7 s since the boost began, just beyond its 2.5 s.
    run(1.2f); // the boost ends on the bonus track
    EXPECT_FLOAT_EQ(bonusFollower.followSpeed, 20.0f);
    EXPECT_FLOAT_EQ(follower->followSpeed, 0.0f) << "the waiting main follower is left alone";
    EXPECT_FLOAT_EQ(spider->currentAnimator->speed, 1.5f);
    rideBack(3.0f);
    ASSERT_FALSE(portals().OnBonusTrack());
    EXPECT_FLOAT_EQ(follower->followSpeed, 10.0f);
    // A second boost on the same component shows that the one which ended elsewhere left no stale
    // state: 15 again, then 10 after 2.6 s.
    special.ApplyBooster(); // and boosts on the main track work as before
    EXPECT_FLOAT_EQ(follower->followSpeed, 15.0f);
    run(2.6f);
    EXPECT_FLOAT_EQ(follower->followSpeed, 10.0f);
    EXPECT_EQ(capturedErrors(), "");
}

// Each case breaks one requirement and expects exit code 2 with an error that names PortalManager
// and the cause, so that a bad scene stops at load and not when the spider enters a gate.
TEST_F(PortalTest, ASceneWhoseBonusTracksCannotBeBuiltIsRefusedAtLoad) {
    struct Case {
        const char* what;
        std::string tracks, managerFields, expected;
    };
    const std::string track = R"({"TrackData": "BonusTracks/T0", "speed": 20})";
    // Templates exist for B0 to B3, so a list of five tracks fails at index 4. The first case
    // passes an empty string, which replaces the default tracks with none; the last drops
    // bonusFollower by passing no manager fields.
    const Case cases[] = {
        {"no tracks", "", R"("bonusFollower": "BonusFollower",)", "has no bonus tracks"},
        {"a missing template", track + "," + track + "," + track + "," + track + "," + track,
         R"("bonusFollower": "BonusFollower",)", "bonus track 4 has no template \"bonus/B4\""},
        {"no follower", track, "", "has no follower to carry the spider"},
    };
    for (const Case& c : cases) {
        // Starts capturing anew before each load, as the messages checked below are logged while
        // the scene loads.
        engine::Log::startCapture();
        loadPortalScene("EntryGate", c.tracks, c.managerFields);
        EXPECT_TRUE(engine().quitRequested()) << c.what;
        EXPECT_EQ(engine().exitCode(), 2) << c.what;
        EXPECT_NE(capturedErrors().find(c.expected), std::string::npos) << c.what << ": " << capturedErrors();
        EXPECT_NE(capturedErrors().find("PortalManager"), std::string::npos) << c.what << ": " << capturedErrors();
    }
}

} // namespace
