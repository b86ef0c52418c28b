/*
 * Tests the egg power from its button to the blast: the saved number of uses, the choice of
 * target, the flight and the refills. The fixture writes the power's data and the egg's template
 * as assets, then loads a scene with the button, a PowerSystem and whatever groups and creatures a
 * test adds. A press spends one use and throws an egg at an enemy group; the count is kept in the
 * preferences, so loading the scene again shows what was saved. The throw covers 20 units per
 * second, from which the tests work out when an egg must have landed.
 */
#include "game/ads/reward_ad_filter.h"
#include "game/ads/rewarded_ads.h"
#include "game/freeplay/egg_power.h"
#include "game/freeplay/power_system.h"
#include "game/level/apply_damage.h"
#include "tests/game/level/track_fixture.h"

#include <fmt/format.h>

#include <algorithm>

using namespace game;

namespace {

// The egg of these tests: a 20 units-per-second throw 4 units high whose blast takes what lies
// within 3 units of where it lands.
constexpr const char* kEgg = R"({"name": "Egg", "components": [
    {"type": "ApplyDamage", "powerPartcile": "Flight", "explosionEffect": "Blast", "collider": ".", "delay": 0,
     "fireObject": "."},
    {"type": "FireObject", "curve": {"keys": [{"time": 0, "value": 0, "inTangent": 4, "outTangent": 4},
      {"time": 0.5, "value": 1}, {"time": 1, "value": 0, "inTangent": -4, "outTangent": -4}]}},
    {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
    {"type": "SphereCollider", "isTrigger": true, "radius": 3, "enabled": false}],
  "children": [{"name": "Flight"}, {"name": "Blast", "components": [{"type": "ParticleSystem", "playOnAwake": false}]}]})";

// Builds on the track fixture, which supplies the spider and the bar. Scene pieces passed to
// loadPowers() start with a comma, because they are appended to a list of objects that already has
// entries.
class PowersTest : public TrackTest {
protected:
    // The power button beside the track objects; bases and creatures come from the test.
    void loadPowers(const std::string& objects = "") {
        // Both files have to be written before the scene loads: the PowerSystem names data/egg,
        // and that names templates/egg.
        assets.write("templates/egg.json", kEgg);
        // Despite its name, jumpTime works as a speed here: at 20, a target 20 units away is
        // reached in 1 s. junmpHight scales the egg's curve, whose peak is 1, to an arc 4 units
        // high.
        assets.write("data/egg.json", R"({"type": "EggPower", "junmpHight": 4, "jumpTime": 20, "icon": "Circle",
          "powerPrefeb": "templates/egg"})");
        load(R"(, {"name": "PowerButton", "components": [{"type": "Image"}, {"type": "Button"}], "children": [
              {"name": "Icon", "components": [{"type": "Image"}]},
              {"name": "Count", "children": [{"name": "Number", "components": [{"type": "Text", "text": "--"}]}]},
              {"name": "AdButton", "active": false}]},
            {"name": "Powers", "components": [{"type": "PowerSystem", "powerButton": "PowerButton",
              "buttonSprite": "PowerButton/Icon", "PowerAmount": "PowerButton/Count/Number",
              "PowerAmountObject": "PowerButton/Count", "adButton": "PowerButton/AdButton",
              "powerBehaviours": ["data/egg"]}]})" +
             objects);
        // Points into the scene just loaded. After engine_.reset() or another load it is stale
        // until this line has run again.
        powers = engine().find("Powers")->getComponent<PowerSystem>();
    }
    static std::string base(const std::string& name, glm::vec3 at, bool active = true) {
        return fmt::format(R"(, {{"name": "{}", "tag": "EnemyBase", "active": {}, "position": [{}, {}, {}]}})", name,
                           active ? "true" : "false", at.x, at.y, at.z);
    }
    static std::string creature(const std::string& name, glm::vec3 at) {
        return fmt::format(R"(, {{"name": "{}", "position": [{}, {}, {}], "components": [{{"type": "SpiderEnemy",
          "_level": "SpiderLevel20"}}, {{"type": "SphereCollider", "isTrigger": true, "radius": 0.5}}]}})",
                           name, at.x, at.y, at.z);
    }
    // A player who was granted the first uses and has `uses` left (the engine starts here, so the
    // build list goes first).
    void savedUses(int uses) {
        assets.write("build.json", R"({"scenes": [{"index": 1, "name": "Level", "file": "level"}]})");
        // Marks the first grant as already given. Without it the scene would treat this as a new
        // player, and the saved number would not be the one under test.
        engine().prefs().setInt("initPowerEggPower", 1);
        engine().prefs().setInt("PowerValueCOutEggPower", uses);
    }
    void press() { engine().find("PowerButton")->getComponent<engine::Button>()->click(); }
    std::string count() const { return engine_->find("PowerButton/Count/Number")->getComponent<engine::Text>()->text; }
    bool shown(const std::string& path) const {
        const engine::GameObject* o = engine_->find(path);
        return o && o->activeInHierarchy();
    }
    // Finds eggs by their ApplyDamage component, inactive ones included. A burst egg stays in the
    // scene, so the size is the number of throws so far and not the number in the air.
    std::vector<engine::GameObject*> eggs() const {
        std::vector<engine::GameObject*> out;
        for (ApplyDamage* blast : engine_->findObjectsOfType<ApplyDamage>(true)) out.push_back(&blast->gameObject());
        return out;
    }
    // Counts over the whole capture, so the result grows within a test and is compared as a
    // running total.
    int warnings() const {
        return static_cast<int>(
            std::count_if(engine::Log::captured().begin(), engine::Log::captured().end(), [](auto& l) {
                return l.level == engine::LogLevel::Warning && l.text == "No enemy bases found in the scene.";
            }));
    }
    PowerSystem* powers = nullptr;
};

TEST_F(PowersTest, ANewPlayerGetsThreeEggsAndAnEmptyCountMakesWayForTheAdButtonASecondLater) {
    loadPowers(base("Group", {0, 0, -20}));
    EXPECT_EQ(count(), "03");
    EXPECT_EQ(engine().prefs().getInt("PowerValueCOutEggPower"), 3);
    EXPECT_EQ(engine().prefs().getInt("initPowerEggPower"), 1);
    EXPECT_EQ(engine().find("PowerButton/Icon")->getComponent<engine::Image>()->sprite, "Circle");
    for (const char* left : {"02", "01"}) {
        press();
        EXPECT_EQ(count(), left);
    }
    // The third press spends the last use: the count gives way at once, the ad button follows
    // after a second. The checks at 55 and 65 frames, about 0.92 s and 1.08 s, lie on either side
    // of that.
    press();
    EXPECT_EQ(powers->PowerCount(), 0);
    EXPECT_FALSE(shown("PowerButton/Count"));
    frames(55);
    EXPECT_FALSE(shown("PowerButton/AdButton")) << "not before a second has passed";
    frames(10);
    EXPECT_TRUE(shown("PowerButton/AdButton"));
    press();
    EXPECT_EQ(eggs().size(), 3u) << "an empty count throws nothing";
    EXPECT_EQ(engine().prefs().getInt("PowerValueCOutEggPower"), 0) << "and never goes below 0";

    // The refill has to undo both changes of the empty state and put back a single use, 0 + 1, and
    // not the three of a new player.
    powers->UpdatePowerOnAd();
    EXPECT_FALSE(shown("PowerButton/AdButton"));
    EXPECT_TRUE(shown("PowerButton/Count"));
    EXPECT_EQ(count(), "01");
}

TEST_F(PowersTest, TheCountSurvivesARelaunchAndTheGrantIsNotRepeated) {
    savedUses(1);
    loadPowers();
    EXPECT_EQ(count(), "01");
    EXPECT_EQ(powers->PowerCount(), 1);
    // Changes the saved number without telling the running PowerSystem, so the 12 on the button
    // can come from nowhere but the second load.
    engine().prefs().setInt("PowerValueCOutEggPower", 12);
    loadPowers();
    EXPECT_EQ(count(), "12") << "two digits need no padding";
}

// Which group a throw aims at: the nearest active one; of two at the same distance the first in the scene.
TEST_F(PowersTest, AThrowAimsAtTheNearestActiveEnemyGroup) {
    struct Case {
        const char* what;
        std::string bases;
        glm::vec3 expected;
    };
    // In the first row the nearer group is listed last, so taking the first in the scene would
    // fail. In the second both groups are at the square root of 36 + 400, about 20.9 units, and
    // the order in the scene decides.
    const Case cases[] = {
        {"nearest", base("Far", {0, 0, -40}) + base("Near", {0, 0, -20}), {0, 0, -20}},
        {"first of equals", base("Left", {-6, 0, -20}) + base("Right", {6, 0, -20}), {-6, 0, -20}},
        {"inactive skipped", base("Off", {0, 0, -10}, false) + base("On", {0, 0, -30}), {0, 0, -30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row needs its own scene, or the groups and eggs of the row before would still be
        // there.
        engine_.reset();
        loadPowers(c.bases);
        press();
        ASSERT_EQ(eggs().size(), 1u);
        frames(150); // the longest throw takes 1.5 s
        const glm::vec3 landed = eggs()[0]->transform().position();
        EXPECT_NEAR(glm::distance(landed, c.expected), 0.0f, 0.01f);
        EXPECT_FALSE(shown("Egg/Flight")) << "landed and burst";
    }
}

TEST_F(PowersTest, WithoutAGroupTheWarningIsLoggedAndNothingIsSpent) {
    loadPowers(base("Group", {0, 0, -20}, false));
    press();
    EXPECT_EQ(warnings(), 1);
    EXPECT_TRUE(eggs().empty());
    EXPECT_EQ(powers->PowerCount(), 3);

    // A target found once no longer counts after it was switched off or destroyed.
    engine::GameObject& group = *engine().findIncludingInactive("Group");
    // The same group now serves as a valid target twice, with an invalid state after each: throw
    // (3 to 2), switched off, throw (2 to 1), destroyed. The totals at the end, 2 eggs and 1 use
    // left, show that neither failed press cost anything.
    group.setActive(true);
    press();
    EXPECT_EQ(eggs().size(), 1u);
    group.setActive(false);
    press();
    EXPECT_EQ(warnings(), 2) << "an inactive previous target";
    group.setActive(true);
    press();
    engine::destroy(&group);
    // Gives the destruction a frame to take effect before the next press looks at the remembered
    // target.
    frames(1);
    press();
    EXPECT_EQ(warnings(), 3) << "a destroyed previous target";
    EXPECT_EQ(eggs().size(), 2u);
    EXPECT_EQ(powers->PowerCount(), 1);
}

// Two eggs in the air: each bursts where and when it lands, whichever was thrown last.
TEST_F(PowersTest, EveryEggInFlightBurstsOnItsOwnLanding) {
    // Near starts inactive so that the first press has no choice but Far. Each creature stands
    // within the blast's 3 units of its group, and AtNear is 1 unit off.
    loadPowers(base("Far", {0, 0, -40}) + base("Near", {0, 0, -10}, false) + creature("AtFar", {0, 0, -40}) +
               creature("AtNear", {1, 0, -10}));
    bar->setFillAmount(0.0f); // two creatures fed to the bar do not make it grow
    press();                  // 2 s to the far group
    engine().findIncludingInactive("Near")->setActive(true);
    frames(6);
    press(); // 0.5 s to the near one
    ASSERT_EQ(eggs().size(), 2u);
    // The second egg needs 10 / 20 = 0.5 s or 30 frames, so it lands around frame 36 counted from
    // the first throw; this check is at 42. The first needs 120 frames and is checked at 142.
    frames(36);
    EXPECT_FALSE(engine().find("AtNear")) << "the second egg burst on its landing";
    EXPECT_TRUE(engine().find("AtFar"));
    frames(100);
    EXPECT_FALSE(engine().find("AtFar")) << "and so did the first";
    for (engine::GameObject* egg : eggs()) EXPECT_FALSE(egg->transform().find("Flight")->gameObject().activeSelf());
}

// The arc: along the line from the spider to the target at the power's speed, lifted by the curve.
TEST_F(PowersTest, TheEggFliesAtThePowersSpeedUnderItsArc) {
    loadPowers(base("Group", {0, 0, -20}));
    press();
    engine::GameObject& egg = *eggs()[0];
    EXPECT_LT(glm::distance(egg.transform().position(), glm::vec3(0.0f)), 0.5f) << "thrown from the spider";
    frames(30); // half of the 1 s flight
    // The tolerance is a little more than one frame of flight, 20 / 60 = 0.33 units, so being one
    // step early or late does not fail the test.
    EXPECT_NEAR(egg.transform().position().z, -10.0f, 0.4f);
    EXPECT_NEAR(egg.transform().position().y, 4.0f, 0.1f) << "the top of the arc";
    frames(31);
    EXPECT_NEAR(glm::distance(egg.transform().position(), glm::vec3(0, 0, -20)), 0.0f, 0.01f);
    EXPECT_FALSE(shown("Egg/Flight"));
}

TEST_F(PowersTest, AZeroDistanceThrowLandsOnTheFirstFrame) {
    loadPowers(base("Here", {0, 0, 0}) + creature("Close", {0.5f, 0, 0}));
    // The creature stands within reach of the spider. With the spider's collider off, its
    // disappearance can be put down to the blast alone.
    spider->gameObject().getComponent<engine::SphereCollider>()->setEnabled(false);
    press();
    // Checked before any frame is stepped: 0 units at 20 per second is a flight of 0 s, which has
    // to end inside the throw itself.
    EXPECT_FALSE(shown("Egg/Flight"));
    frames(3);
    EXPECT_FALSE(engine().find("Close"));
}

TEST_F(PowersTest, TheFreeRefillComesOncePerSceneAndTheAdRefillEveryTime) {
    loadPowers();
    // The uses go 3, then 4 with the first free refill, and the second call adds nothing. The two
    // ad refills make 6, and the free one of the reloaded scene makes 7, because the count is
    // saved while the free refill's mark is not.
    powers->UpdatePower();
    powers->UpdatePower();
    EXPECT_EQ(powers->PowerCount(), 4);
    EXPECT_EQ(std::count_if(engine::Log::captured().begin(), engine::Log::captured().end(),
                            [](auto& l) { return l.text == "AddPower"; }),
              1);
    powers->UpdatePowerOnAd();
    powers->UpdatePowerOnAd();
    EXPECT_EQ(powers->PowerCount(), 6);
    EXPECT_EQ(engine().prefs().getInt("PowerValueCOutEggPower"), 6);
    EXPECT_EQ(count(), "06");
    loadPowers();
    powers->UpdatePower();
    EXPECT_EQ(powers->PowerCount(), 7) << "a new scene has its own free refill";
}

// A refill within the second after the last use keeps the ad button hidden.
TEST_F(PowersTest, ARefillBeforeTheAdButtonShowsKeepsItHidden) {
    savedUses(1);
    loadPowers(base("Group", {0, 0, -20}));
    press();
    // The refill comes at about 0.33 s. The 60 frames after it reach 1.33 s, past the moment at
    // which the ad button would have shown.
    frames(20);
    powers->UpdatePowerOnAd();
    frames(60);
    EXPECT_FALSE(shown("PowerButton/AdButton"));
    EXPECT_EQ(count(), "01");
}

// Stands in for the ad provider as long as the object lives. It notes which purpose the filter
// held at the moment of the request, so the purpose has to be set before the ad is asked for. It
// pays out no reward, which is why the number of uses stays at 3 below.
class CountingAds final : public RewardedAds {
public:
    CountingAds() { Install(this); }
    ~CountingAds() override { Install(nullptr); }
    bool ShowRewardedAd() override {
        purposes.push_back(RewardAdFilter::Instance()->AdFilterType);
        return true;
    }
    std::vector<AdFilterType> purposes;
};

TEST_F(PowersTest, AfterTheButtonIsDisabledNeitherThrowsNorAdsDoAnything) {
    CountingAds ads;
    // The scene needs a RewardAdFilter because CountingAds reads the purpose from its instance.
    loadPowers(base("Group", {0, 0, -20}) + R"(, {"name": "AdFilter", "components": [{"type": "RewardAdFilter"}]})");
    powers->ShowPowerAd();
    EXPECT_EQ(ads.purposes, std::vector<AdFilterType>{AdFilterType::SpiderPowerAd}) << "the ad goes by its own purpose";
    powers->DisableButton();
    EXPECT_FALSE(shown("PowerButton/Count"));
    press();
    powers->ShowPowerAd();
    EXPECT_TRUE(eggs().empty());
    EXPECT_EQ(ads.purposes.size(), 1u);
    EXPECT_EQ(powers->PowerCount(), 3);
}

// The flight time is the distance divided by jumpTime, so a zero would leave it undefined. Loading
// the data file alone is enough to raise the error; no scene or throw is involved.
TEST_F(PowersTest, AThrowSpeedOfZeroIsRefusedAtLoad) {
    assets.write("data/still.json", R"({"type": "EggPower", "jumpTime": 0})");
    EXPECT_THROW(resources().load<EggPower>("data/still"), engine::ContentError);
}

} // namespace
