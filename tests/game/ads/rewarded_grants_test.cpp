#include "game/ads/ad_manager.h"
#include "game/ads/bonus_gate_reward.h"
#include "game/boosters/special_booster.h"
#include "game/freeplay/power_system.h"
#include "tests/support/runner_scene.h"

#include <functional>

using namespace game;

namespace {

// Stands in for the bonus gates, which are not built yet: counts the gate rewards it is given.
class CountingGates final : public BonusGateReward {
public:
    CountingGates() { Install(this); }
    ~CountingGates() override { Install(nullptr); }
    bool OnMainTrack() const override { return onMainTrack; }
    void GateBonusEnter() override { ++entered; }
    bool onMainTrack = true;
    int entered = 0;
};

// The runner scene with the ad manager, launched with consent from an earlier launch: 6.5 s in,
// the manager loads the scene again (its copy there steps aside) and the app-open ad is closed.
class RewardedGrantsTest : public RunnerSceneTest {
protected:
    /// more: further root objects, each starting with a comma.
    void launch(const std::string& more = "") {
        savedPrefs = {{"AdConsent", 1}};
        load(
            R"({"name": "Ads", "components": [{"type": "ADManager", "SceneName": "Level", "adSettings": {"type": "AdSetting",
               "gpAdmobBannerID": "b", "gpAdmobBannerIDlarge": "r", "gpAdmobInterstitialID1": "i",
               "gpAdmobRewardedVideoID": "v", "gpAdmobAppOpenID": "o"}}]},
             {"name": "Special", "components": [{"type": "SpecialBooster", "spiderHandler": "Follower/Spider",
               "boosterSpeed": 5, "boosterTime": 3}]},
             {"name": "Claim", "components": [{"type": "RectTransform"}, {"type": "Button"}]},
             {"name": "Needle", "components": [{"type": "RectTransform"}, {"type": "BonusChoser", "claim": "Claim"}]})" +
            more);
        run(7.7f);
        engine::ads().closeCard();
        run(0.6f);
        ASSERT_EQ(engine().findObjectsOfType<ADManager>().size(), 1u);
        ShieldBoost::onShieldBoostEnter.add([this] { ++shields; });
        SpecialBooster::onSpecialBoostEnter.add([this] { ++specials; });
        rewards = GameManagers::OnRewardGranted.add([this] { ++upgrades; });
    }
    void TearDown() override {
        GameManagers::OnRewardGranted.remove(rewards);
        RunnerSceneTest::TearDown();
    }
    /// Asks for a rewarded ad for the purpose and watches it to its end (or closes it at once,
    /// when it may be closed early); true when the show was accepted.
    bool watch(AdFilterType purpose, const std::function<void()>& whileOpen = {}) {
        RewardAdFilter::Instance()->AdFilterType = purpose;
        if (!ADManager::Instance()->ShowAdmobRewardedAd()) return false;
        run(0.3f);
        EXPECT_TRUE(engine::ads().openCard());
        if (whileOpen) whileOpen();
        if (!engine::ads().openCard() || !engine::ads().openCard()->closable) run(5.0f);
        engine::ads().closeCard();
        run(0.6f); // the next rewarded ad loads
        return true;
    }
    int granted() const {
        int n = 0;
        for (const engine::LogEntry& l : engine::Log::captured())
            n += l.text == "Rewarded ad granted a reward: 1 Reward";
        return n;
    }
    int shields = 0, specials = 0, upgrades = 0;
    engine::Subscription rewards = 0;
};

// Each purpose reaches its own feature, once, and nothing else.
TEST_F(RewardedGrantsTest, EveryPurposeReachesItsFeatureExactlyOnce) {
    CountingGates gates;
    launch();
    GameManagers::changeGameState(GameState::Gameplay);
    run(0.2f);
    struct Case {
        AdFilterType purpose;
        int shields, specials, upgrades, gates;
    };
    const Case cases[] = {
        {AdFilterType::UpSpiderChAd, 0, 0, 1, 0},   {AdFilterType::UpSpiderSpeedAd, 0, 0, 1, 0},
        {AdFilterType::SpiderShieldAd, 1, 0, 0, 0}, {AdFilterType::SpiderBonusGateAd, 0, 0, 0, 1},
        {AdFilterType::SpiderSpeedAD, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        shields = specials = upgrades = gates.entered = 0;
        ASSERT_TRUE(watch(c.purpose)) << static_cast<int>(c.purpose);
        EXPECT_EQ(shields, c.shields) << static_cast<int>(c.purpose);
        EXPECT_EQ(specials, c.specials) << static_cast<int>(c.purpose);
        EXPECT_EQ(upgrades, c.upgrades) << static_cast<int>(c.purpose);
        EXPECT_EQ(gates.entered, c.gates) << static_cast<int>(c.purpose);
    }
    EXPECT_EQ(granted(), 5);
    ASSERT_TRUE(watch(AdFilterType::SpiderBonusAd));
    EXPECT_FALSE(engine().find("Claim")->getComponent<engine::Button>()->interactable()) << "the bonus was claimed";
}

// A reward that arrives after the run ended (or, for a gate, away from the main track) is logged
// and dropped: no shield on a failed spider, no gate out of a bonus track.
TEST_F(RewardedGrantsTest, RunRewardsArrivingAfterTheRunEndedAreLoggedAndDropped) {
    CountingGates gates;
    launch();
    GameManagers::changeGameState(GameState::Gameplay);
    run(0.2f);
    ASSERT_TRUE(watch(AdFilterType::SpiderShieldAd, [] { GameManagers::changeGameState(GameState::Fail); }));
    GameManagers::changeGameState(GameState::Gameplay);
    gates.onMainTrack = false;
    ASSERT_TRUE(watch(AdFilterType::SpiderBonusGateAd));
    ASSERT_TRUE(watch(AdFilterType::SpiderSpeedAD, [] { GameManagers::changeGameState(GameState::Complete); }));
    EXPECT_EQ(shields + gates.entered + specials, 0);
    EXPECT_EQ(granted(), 3);
}

// While one rewarded ad is on its way a second request is refused, and the first keeps the purpose
// it was accepted with even though the filter was written again.
TEST_F(RewardedGrantsTest, ASecondRequestWhileAnAdIsPendingIsRefusedAndThePurposeIsKept) {
    launch();
    GameManagers::changeGameState(GameState::Gameplay);
    run(0.2f);
    ASSERT_TRUE(watch(AdFilterType::SpiderShieldAd, [this] {
        RewardAdFilter::Instance()->AdFilterType = AdFilterType::UpSpiderChAd;
        EXPECT_FALSE(ADManager::Instance()->ShowAdmobRewardedAd());
    }));
    EXPECT_EQ(shields, 1);
    EXPECT_EQ(upgrades, 0);
    EXPECT_EQ(granted(), 1);
}

TEST_F(RewardedGrantsTest, AnAdClosedEarlyGrantsNothingButLoadsTheNext) {
    launch();
    engine::AdSimSettings early;
    early.closeEarly[static_cast<int>(engine::AdFormat::Rewarded)] = true;
    engine::ads().configure(early);
    ASSERT_TRUE(watch(AdFilterType::UpSpiderChAd));
    EXPECT_EQ(upgrades, 0);
    EXPECT_EQ(granted(), 0);
    EXPECT_TRUE(engine::Log::contains(engine::LogLevel::Info, "Rewarded ad full screen content closed."));
    EXPECT_FALSE(ADManager::Instance()->RewardPending());
    EXPECT_TRUE(watch(AdFilterType::UpSpiderChAd)) << "the next ad was loaded";
}

// The power's ad adds one use while the power is on, and nothing once the end point or a gate
// switched it off.
TEST_F(RewardedGrantsTest, ThePowersAdAddsAUseUntilThePowerIsSwitchedOff) {
    assets.write("templates/egg.json", R"({"name": "Egg"})");
    assets.write("data/egg.json", R"({"type": "EggPower", "powerPrefeb": "templates/egg"})");
    launch(R"(, {"name": "PowerButton", "components": [{"type": "Image"}, {"type": "Button"}],
        "children": [{"name": "Number", "components": [{"type": "Text"}]}]},
      {"name": "Powers", "components": [{"type": "PowerSystem", "powerButton": "PowerButton",
        "buttonSprite": "PowerButton", "PowerAmount": "PowerButton/Number", "powerBehaviours": ["data/egg"]}]})");
    PowerSystem& powers = *component<PowerSystem>("Powers");
    ReferenceManager::Instance()->powerSystem = &powers;
    GameManagers::changeGameState(GameState::Gameplay);
    run(0.2f);
    ASSERT_TRUE(watch(AdFilterType::SpiderPowerAd));
    EXPECT_EQ(powers.PowerCount(), 4);
    EXPECT_EQ(engine().prefs().getInt("PowerValueCOutEggPower"), 4);
    powers.DisableButton();
    ASSERT_TRUE(watch(AdFilterType::SpiderPowerAd));
    EXPECT_EQ(powers.PowerCount(), 4);
    EXPECT_EQ(granted(), 2);
}

} // namespace
