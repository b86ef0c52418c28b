/*
 * Rides a spider down a test track and checks how boosters change its speed, what they announce
 * and how they end. The fixture loads a scene from JSON, subscribes to the static booster events
 * and appends a short word to one string per event, so a test can check events and their order in
 * one comparison. A test then starts a boost, by calling ApplyBooster or by riding into a trigger,
 * lets simulated time pass and compares follow speed, animator speed and that string. The scene
 * must be loaded before components are looked up, and looping tests load it afresh for each case.
 */
#include "game/boosters/all_booster.h"
#include "game/boosters/apply_shield.h"
#include "game/boosters/magnet.h"
#include "game/boosters/special_booster.h"
#include "game/boosters/speed_booster.h"
#include "game/boosters/super_booster.h"
#include "game/finish/end_point_detection.h"
#include "tests/support/runner_scene.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

using namespace game;

namespace {

// The three button boosters, each +5 for 3 s, and a speed pad, a shield pickup and a magnet lying
// 5 units down the track (the spider rides at 10 per second, so it reaches them within 0.5 s).
const std::string kBoosters = R"(
  {"name": "Special", "components": [{"type": "SpecialBooster", "spiderHandler": "Follower/Spider",
    "boosterSpeed": 5, "boosterTime": 3}]},
  {"name": "Super", "components": [{"type": "SuperBooster", "spiderHandler": "Follower/Spider",
    "boosterSpeed": 5, "boosterTime": 3}]},
  {"name": "Hidden", "components": [{"type": "AllBosster", "allBosster": ["Hidden/A", "Hidden/B"]}],
   "children": [{"name": "A"}, {"name": "B"}]})";

// The same kinds of booster with no spiderHandler set, for a button press that has no spider to
// act on.
const std::string kUnwired = R"({"name": "Unwired", "components": [
    {"type": "ShieldBoost", "boosterSpeed": 5, "boosterTime": 3},
    {"type": "SpecialBooster", "boosterSpeed": 5, "boosterTime": 3},
    {"type": "SuperBooster", "boosterSpeed": 5, "boosterTime": 3}]})";

// Splices the component's JSON in behind a trigger box, on an object 5 units along the track. The
// children key is written only when there is something to put in it, so the plain case needs no
// empty list.
std::string onTrack(const std::string& name, const std::string& component, const std::string& children = {}) {
    return R"({"name": ")" + name + R"(", "position": [0, 0, -5], "components": [{"type": "BoxCollider",
      "isTrigger": true, "size": [2, 2, 0.5]}, )" +
           component + "]" + (children.empty() ? "" : R"(, "children": [)" + children + "]") + "}";
}

// The collider field refers to the object by name, so it has to match the first argument.
const std::string kPad =
    onTrack("Pad", R"({"type": "SpeedBooster", "collider": "Pad", "boosterSpeed": 5, "boosterTime": 3})");
const std::string kShieldPickup = onTrack("Pickup", R"({"type": "ApplyShield"})");
// A magnetTime of 0.5 plus the extra second puts the removal 1.5 s after the touch, which the
// magnet test brackets with checks at 1.4 s and 1.6 s.
const std::string kMagnet =
    onTrack("Magnet", R"({"type": "Magnet", "magnetTime": 0.5, "visual": "Magnet/Look", "collider": "Magnet"})",
            R"({"name": "Look"})");

class BoostersTest : public RunnerSceneTest {
protected:
    // The comma is written unconditionally, so `more` must hold at least one object; tests that
    // need nothing extra pass a "Spare" one. The string is cleared before the handlers are added,
    // so words from an earlier case in the same test do not carry over.
    void loadWith(const std::string& more) {
        load(kBoosters + ", " + more);
        events.clear();
        // Counted through handlers owned by the spider, which go with the scene.
        ShieldBoost::onShieldBoostEnter.add(spider, [this] { events += "shield+ "; });
        ShieldBoost::onShieldBoostExit.add(spider, [this] { events += "shield- "; });
        SpecialBooster::onSpecialBoostEnter.add(spider, [this] { events += "special+ "; });
        SpecialBooster::onSpecialBoostExit.add(spider, [this] { events += "special- "; });
        // The event passes a number, which becomes part of the word: a value of 2 reads "super+2
        // ".
        SuperBooster::onSuperBoostEnter.add(spider, [this](float v) { events += fmt::format("super+{} ", v); });
        SuperBooster::onSuperBoostExit.add(spider, [this] { events += "super- "; });
        // A running boost puts the animator at 2, so starting from 1.5 lets a test tell a restored
        // speed from one left as it was.
        animator()->speed = 1.5f;
    }
    engine::Animator* animator() { return spider->currentAnimator.get(); }
    /// Runs until the follow speed leaves `from`, at most two seconds; true when it did.
    bool runUntilSpeedChanges(float from) {
        // The exact float comparison works because the speed is stored, not recomputed, while no
        // boost starts or ends. `from` must be the current speed: with any other value the loop is
        // skipped and the result is true at once.
        for (int i = 0; i < 120 && follower->followSpeed == from; ++i) frames(1);
        return follower->followSpeed != from;
    }
    // One word and a trailing space per event, in the order raised. The speed pad adds nothing
    // here, so its tests expect an empty string.
    std::string events;
};

TEST_F(BoostersTest, TheSpeedPadBoostsOnceForItsTimeThenRestoresTheSpeedsItSaved) {
    loadWith(kPad);
    ASSERT_TRUE(runUntilSpeedChanges(10.0f));
    EXPECT_FLOAT_EQ(follower->followSpeed, 15.0f);
    EXPECT_FLOAT_EQ(animator()->speed, 2.0f);
    EXPECT_FALSE(component<SpeedBooster>("Pad")->collider->enabled()) << "the pad works once";
    EXPECT_EQ(effectClips(), std::vector<std::string>{"sounds/Booster"});
    EXPECT_EQ(hapticPulses(), 1u);
    // The two runs bracket the 3 s boost: at 2.9 s it still holds, at 3.1 s it is over.
    run(2.9f);
    EXPECT_FLOAT_EQ(follower->followSpeed, 15.0f);
    run(0.2f);
    EXPECT_FLOAT_EQ(follower->followSpeed, 10.0f);
    EXPECT_FLOAT_EQ(animator()->speed, 1.5f);
    EXPECT_EQ(events, "");
}

TEST_F(BoostersTest, TheShieldRestoresTheSpeedOfTheStartOfTheRun) {
    loadWith("{\"name\": \"Spare\"}");
    GameManagers::changeGameState(GameState::Gameplay);
    run(0.1f);
    // Moves the current speed away from the 10 the run started with, so the two can be told apart.
    // The boost then gives 20 + 5 = 25, and its end goes back to 10, not to 20.
    follower->followSpeed = 20.0f; // an upgrade or a pad after the start
    component<ShieldBoost>("Shield")->ApplyBooster();
    EXPECT_FLOAT_EQ(follower->followSpeed, 25.0f);
    EXPECT_FLOAT_EQ(animator()->speed, 2.0f);
    EXPECT_TRUE(spider->shieldParticle->activeSelf());
    EXPECT_EQ(events, "shield+ ");
    run(3.1f);
    EXPECT_EQ(events, "shield+ shield- ");
    EXPECT_FALSE(spider->shieldParticle->activeSelf());
    EXPECT_FLOAT_EQ(follower->followSpeed, 10.0f);
    EXPECT_FLOAT_EQ(animator()->speed, 1.5f);

    // Only loadWith subscribes the fixture's handlers, and it is not called again here, so a count
    // above zero would be a handler left from the old scene.
    reload();
    EXPECT_EQ(ShieldBoost::onShieldBoostEnter.count(), 0) << "the shield empties its events with the scene";
}

TEST_F(BoostersTest, AFailStopsEveryBoostAndTheShieldAndSpecialBoosterStillSayTheyEnded) {
    const struct {
        const char* booster;
        // Returns void because ASSERT_TRUE, used by the pad case, can only leave a function that
        // returns nothing. A failure there leaves the callable, not the test around it.
        std::function<void()> start;
        const char* entered;
    } cases[] = {
        {"shield", [this] { component<ShieldBoost>("Shield")->ApplyBooster(); }, "shield+ "},
        {"special", [this] { component<SpecialBooster>("Special")->ApplyBooster(); }, "special+ "},
        {"super", [this] { component<SuperBooster>("Super")->ApplyBooster(); }, "super+2 "},
        {"pad", [this] { ASSERT_TRUE(runUntilSpeedChanges(10.0f)); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.booster);
        loadWith(kPad);
        GameManagers::changeGameState(GameState::Gameplay);
        run(0.1f);
        c.start();
        // Fails the run while the boost is still active, then waits 3.5 s, longer than its 3 s, so
        // that a routine that had survived would show up as a second end event or a restored
        // animator speed.
        GameManagers::changeGameState(GameState::Fail);
        run(3.5f);
        // The shield and the special booster end once on every fail, running or not, and the
        // stopped routines never end again.
        EXPECT_EQ(events, std::string(c.entered) + "shield- special- ");
        EXPECT_FLOAT_EQ(animator()->speed, 2.0f) << "an early end restores nothing";
        EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0);
    }
}

TEST_F(BoostersTest, TheEndPointEndsTheShieldAtOnceWithoutRestoringTheSpeed) {
    loadWith("{\"name\": \"Spare\"}");
    GameManagers::changeGameState(GameState::Gameplay);
    run(0.1f);
    component<ShieldBoost>("Shield")->ApplyBooster();
    component<SpecialBooster>("Special")->ApplyBooster();
    // Ends both boosts straight after their start, long before their 3 s are up. The speed stays
    // at 10 + 5 + 5 = 20 even after the wait, since an early end takes no bonus back.
    component<ShieldBoost>("Shield")->EndShield();
    component<SpecialBooster>("Special")->EndSpecialBooster();
    EXPECT_EQ(events, "shield+ special+ shield- special- ");
    EXPECT_FALSE(spider->shieldParticle->activeSelf());
    run(3.5f);
    EXPECT_EQ(events, "shield+ special+ shield- special- ") << "the stopped boosts do not end again";
    EXPECT_FLOAT_EQ(follower->followSpeed, 20.0f);
}

// Riding into the end area ends both boosts through the entry itself, the special one first
// (it listens for the entry), and leaves the end area's own speed in place.
TEST_F(BoostersTest, EnteringTheEndAreaEndsTheSpecialBoosterAndTheShield) {
    // The end area's speed of 8 differs from the plain 10 and from every boosted value, so the
    // last check shows that no late boost end overwrote it.
    loadWith(onTrack("Entry", R"({"type": "EndPointDetaction", "collider": "Entry", "EndPointspeed": 8})"));
    GameManagers::changeGameState(GameState::Gameplay);
    run(0.1f);
    component<ShieldBoost>("Shield")->ApplyBooster();
    component<SpecialBooster>("Special")->ApplyBooster();
    // With both boosts on, the spider rides at 20 per second and covers the 5 units or less to the
    // entry in about a quarter of a second, so one second is ample and neither boost has run out
    // by itself.
    run(1.0f);
    EXPECT_EQ(events, "shield+ special+ special- shield- ");
    EXPECT_FALSE(spider->shieldParticle->activeSelf());
    run(3.5f);
    EXPECT_EQ(events, "shield+ special+ special- shield- ") << "the ended boosts do not end again";
    EXPECT_FLOAT_EQ(follower->followSpeed, 8.0f);
}

// Overlapping boosts stack while they run and, however they overlap, leave the spider at the
// speed it had before the first one.
TEST_F(BoostersTest, OverlappingBoostsEndAtTheSpeedOfBeforeTheFirst) {
    // In each case every boost starts before an earlier one has ended. Five taps, for example,
    // climb through 15, 20, 25, 30 and 35, and all of that has to be gone again at the end.
    const struct {
        const char* name;
        std::vector<std::string> starts; // a booster's name, or "pad" for riding onto the speed pad
        float startGap;                  // seconds between starts
    } cases[] = {
        {"two taps of the special booster", {"Special", "Special"}, 1.0f},
        {"five taps", {"Special", "Special", "Special", "Special", "Special"}, 0.2f},
        {"the special booster during a pad's boost", {"pad", "Special"}, 1.0f},
        {"the pad during the special booster's boost", {"Special", "pad"}, 0.0f},
        {"the shield, the super and the special booster", {"Shield", "Super", "Special"}, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The pad is placed only in the cases that ride onto it; in the others it would add 5 that
        // `expected` does not count.
        const bool pad = std::find(c.starts.begin(), c.starts.end(), "pad") != c.starts.end();
        loadWith(pad ? kPad : "{\"name\": \"Spare\"}");
        GameManagers::changeGameState(GameState::Gameplay);
        run(0.1f);
        float expected = 10.0f;
        for (const std::string& start : c.starts) {
            // Passes the current speed rather than 10, because an earlier boost may be running:
            // with the special booster first, the wait is for 15 to change.
            if (start == "pad") ASSERT_TRUE(runUntilSpeedChanges(follower->followSpeed));
            else if (start == "Shield") component<ShieldBoost>(start)->ApplyBooster();
            else if (start == "Super") component<SuperBooster>(start)->ApplyBooster();
            else component<SpecialBooster>(start)->ApplyBooster();
            expected += 5.0f;
            EXPECT_FLOAT_EQ(follower->followSpeed, expected) << "after starting " << start;
            run(c.startGap);
        }
        // Even in the slowest cases only about 2 s have passed since the first start, so a boost
        // is still on. The animator is at 2 however many boosts are stacked: unlike the follow
        // speed, it does not add up.
        EXPECT_FLOAT_EQ(animator()->speed, 2.0f);
        // Four seconds outlast the 3 s of the boost started last.
        run(4.0f);
        EXPECT_FLOAT_EQ(follower->followSpeed, 10.0f);
        EXPECT_FLOAT_EQ(animator()->speed, 1.5f);
    }
}

// Once the run is over the follower is gone (and a shield's ad may pay out late): the boosters
// start nothing, raise nothing and play nothing.
TEST_F(BoostersTest, BoostersAreInertOnceTheRunIsOver) {
    for (GameState end : {GameState::Fail, GameState::Complete}) {
        SCOPED_TRACE(static_cast<int>(end));
        loadWith(kPad);
        GameManagers::changeGameState(GameState::Gameplay);
        GameManagers::changeGameState(end);
        run(0.5f);
        // A fail itself raises the shield's and the special booster's end events, so what the end
        // of the run left behind is dropped before the buttons are pressed.
        events.clear();
        engine::audio().recorder()->clear();
        component<ShieldBoost>("Shield")->ApplyBooster();
        component<SpecialBooster>("Special")->ApplyBooster();
        component<SuperBooster>("Super")->ApplyBooster();
        run(3.5f);
        EXPECT_EQ(events, "");
        EXPECT_TRUE(effectClips().empty());
        EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0);
    }
}

TEST_F(BoostersTest, TheSuperBoostTellsRacersAFifthOfItsBonusAndHidesTheOtherBoosters) {
    loadWith("{\"name\": \"Spare\"}");
    engine::GameObject* hiddenA = engine().find("Hidden/A");
    component<SuperBooster>("Super")->ApplyBooster();
    EXPECT_EQ(events, "super+2 ");
    // A is one of the two objects listed by the AllBosster component in the base scene.
    EXPECT_FALSE(hiddenA->activeSelf());
    EXPECT_TRUE(spider->booster->isPlaying());
    EXPECT_FLOAT_EQ(follower->followSpeed, 15.0f);
    run(3.1f);
    EXPECT_EQ(events, "super+2 super- ");
    EXPECT_FLOAT_EQ(follower->followSpeed, 10.0f);
}

TEST_F(BoostersTest, ButtonBoostersWithoutASpiderDoNothing) {
    // The wired boosters of the base scene are present too, so the speed staying at 10 also shows
    // that the unwired ones do not reach for the scene's spider by another way.
    loadWith(kUnwired);
    engine::GameObject& unwired = *engine().find("Unwired");
    unwired.getComponent<ShieldBoost>()->ApplyBooster();
    unwired.getComponent<SpecialBooster>()->ApplyBooster();
    unwired.getComponent<SuperBooster>()->ApplyBooster();
    EXPECT_EQ(events, "");
    EXPECT_FLOAT_EQ(follower->followSpeed, 10.0f);
    EXPECT_TRUE(effectClips().empty());
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0);
}

TEST_F(BoostersTest, TheShieldPickupAsksForAnAdOnceAndGoesAwayGrantedOrNot) {
    for (bool granted : {false, true}) {
        SCOPED_TRACE(granted);
        // Held in an optional so that ads are granted only in the second pass, and set up before
        // the scene loads.
        std::optional<GrantingAds> ads;
        if (granted) ads.emplace();
        loadWith(kShieldPickup);
        ApplyShield* pickup = component<ApplyShield>("Pickup");
        GameManagers::changeGameState(GameState::Gameplay);
        // Long enough to reach the pickup within 0.5 s, yet short enough that a granted shield is
        // still on when its particle is checked.
        run(1.0f);
        EXPECT_FALSE(pickup->gameObject().activeSelf());
        EXPECT_TRUE(pickup->canHit);
        EXPECT_EQ(RewardAdFilter::Instance()->AdFilterType, AdFilterType::SpiderShieldAd);
        EXPECT_EQ(events, granted ? "shield+ " : "");
        EXPECT_EQ(spider->shieldParticle->activeSelf(), granted);
    }
}

TEST_F(BoostersTest, TheMagnetHidesOnTouchAndRemovesItselfASecondAfterItsTime) {
    loadWith(kMagnet);
    Magnet* magnet = component<Magnet>("Magnet");
    // The Ref turns false once the object is destroyed, so it can still be tested at a point where
    // the plain `magnet` pointer must no longer be used.
    engine::Ref<engine::GameObject> object = &magnet->gameObject();
    // Steps frame by frame to the touch, so that the times below count from there and not from the
    // load.
    for (int i = 0; i < 120 && magnet->collider->enabled(); ++i) frames(1);
    EXPECT_FALSE(magnet->collider->enabled());
    EXPECT_FALSE(magnet->visual->activeSelf());
    run(1.4f);
    EXPECT_TRUE(object);
    run(0.2f);
    EXPECT_FALSE(object);
    EXPECT_FLOAT_EQ(follower->followSpeed, 10.0f) << "no effect on the run";
}

// The finish removes the follower; a boost ending after it has nothing left to slow down.
TEST_F(BoostersTest, ABoostRunningIntoTheFinishEndsQuietly) {
    loadWith(kPad);
    GameManagers::changeGameState(GameState::Gameplay);
    ASSERT_TRUE(runUntilSpeedChanges(10.0f));
    GameManagers::changeGameState(GameState::Complete);
    run(3.5f);
    // Unlike a fail, completing the run does not stop the boost: it runs its full time and puts
    // the animator back from 2 to 1.5.
    EXPECT_FLOAT_EQ(animator()->speed, 1.5f);
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0);
}

// The pickup templates the level generator places, as shipped.
TEST_F(BoostersTest, TheShippedPickupTemplatesReactToTheSpiderRidingThrough) {
    // Copies the real template files from the source tree into the test's assets, so a change to a
    // shipped template is tested without a second copy to maintain.
    for (const char* name : {"SpeedPad", "ShieldPickup", "Magnet"}) {
        std::ifstream file(std::string(SPIDER_SOURCE_DIR) + "/assets/templates/boosters/" + name + ".json");
        std::stringstream text;
        text << file.rdbuf();
        assets.write(std::string("templates/boosters/") + name + ".json", text.str());
    }
    loadWith(R"({"template": "templates/boosters/SpeedPad", "name": "Pad", "position": [0, 0, -5]},
      {"template": "templates/boosters/ShieldPickup", "name": "Pickup", "position": [0, 0, -20]},
      {"template": "templates/boosters/Magnet", "name": "Magnet", "position": [0, 0, -35]})");
    Magnet* magnet = component<Magnet>("Magnet");
    ApplyShield* pickup = component<ApplyShield>("Pickup");
    GameManagers::changeGameState(GameState::Gameplay);
    ASSERT_TRUE(runUntilSpeedChanges(10.0f));
    // Checks only that the speed rose, so the shipped bonus can be tuned without touching the
    // test.
    EXPECT_GT(follower->followSpeed, 10.0f);
    // About 30 units remain to the magnet. At 10 per second the spider would cover only 25 in this
    // time, so reaching it relies on the pad's boost. The wait must also end before the magnet
    // removes itself, as its visual is read below.
    run(2.5f);
    EXPECT_FALSE(pickup->gameObject().activeSelf());
    EXPECT_FALSE(magnet->visual->activeSelf());
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0);
}

} // namespace
