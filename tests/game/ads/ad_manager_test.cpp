#include "game/ads/ad_manager.h"
#include "game/ads/reward_ad_filter.h"
#include "game/core/game_managers.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/synth_wav.h"

#include <string>
#include <vector>

using namespace game;

namespace {

struct Line {
    double at;
    engine::LogLevel level;
    std::string text;
};

// The start-up scene as the game ships it, in small: the ad manager and the loading screen,
// which both used to load the main scene ("Level": the hub, the ad purpose, the screen flow).
class AdManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        writeTestWav(assets, "sounds/fail", 0.1);
        assets.write("build.json", R"({"scenes": [{"index": 0, "name": "Startup", "file": "startup"},
          {"index": 1, "name": "Level", "file": "level"}]})");
        assets.write("startup.json", R"({"objects": [
          {"name": "ADManager", "components": [{"type": "ADManager", "SceneName": "Level", "adSettings": {"type": "AdSetting",
            "gpAdmobBannerID": "b", "gpAdmobBannerIDlarge": "r", "gpAdmobInterstitialID1": "i",
            "gpAdmobRewardedVideoID": "v", "gpAdmobAppOpenID": "o"}}]},
          {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [{"name": "Bar", "components": [
            {"type": "Image", "fillMethod": "Horizontal"}, {"type": "LodingScreen", "sceneToLoad": 1, "LoadingScreen": "Canvas/Bar"}]}]}]})");
        assets.write("level.json", R"({"objects": [{"name": "GameManagers", "components": [{"type": "GameManagers"}]},
          {"name": "AdFilter", "components": [{"type": "RewardAdFilter"}]},
          {"name": "Audio", "components": [{"type": "SoundHandler", "effectSource": "Audio/Effects", "fail": "sounds/fail"}],
           "children": [{"name": "Effects", "components": [{"type": "AudioSource", "playOnAwake": false}]}]},
          {"name": "Haptics", "components": [{"type": "ViberationManager"}]},
          {"name": "Screens", "components": [{"type": "UIHandler"}]}]})");
    }
    void launch(engine::AdSimSettings settings = {}, int savedConsent = 0) {
        engine::Log::setSink([this](const engine::LogEntry& e) {
            lines.push_back({engine().time().unscaledTime, e.level, e.text});
        });
        engine().service<engine::Ads>().configure(settings);
        if (savedConsent) engine().prefs().setInt("AdConsent", savedConsent);
        engine().loadScene(0);
    }
    /// Runs frames until `seconds` of real time, counting each arrival of the main scene.
    void runUntil(double seconds) {
        while (engine().time().unscaledTime < seconds - 1e-6) {
            frames(1);
            engine::GameObject* found = engine().find("GameManagers");
            if (found && hub.get() != found) {
                ++mainSceneLoads;
                hub = found;
            }
        }
    }
    /// When a line was logged first, or -1.
    double when(const std::string& text) const {
        for (const Line& l : lines)
            if (l.text == text) return l.at;
        return -1.0;
    }
    int count(const std::string& text) const {
        int n = 0;
        for (const Line& l : lines) n += l.text == text;
        return n;
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const Line& l : lines) out.push_back(l.text);
        return out;
    }
    int errors() const {
        int n = 0;
        for (const Line& l : lines) n += l.level == engine::LogLevel::Error;
        return n;
    }

    std::vector<Line> lines;
    int mainSceneLoads = 0;
    engine::Ref<engine::GameObject> hub;
};

// The form waits for the player; from the answer on the launch runs on real time: start-up,
// the three preloads, the app-open ad 4 s later and the main scene 2 s after that, loaded once.
TEST_F(AdManagerTest, TheLaunchFollowsTheConsentAnswerOnRealTimeAndLoadsTheMainSceneOnce) {
    launch();
    runUntil(2.0);
    EXPECT_TRUE(engine::ads().consentFormShown());
    EXPECT_EQ(texts(), std::vector<std::string>{"Google Mobile Ads gathering consent."});
    engine::ads().answerConsent(true);
    runUntil(12.0);
    std::vector<std::string> launchLines = texts();
    launchLines.resize(std::min<std::size_t>(launchLines.size(), 13));
    EXPECT_EQ(launchLines, (std::vector<std::string>{
                               "Google Mobile Ads gathering consent.",
                               "Google Mobile Ads consent updated: Obtained",
                               "Google Mobile Ads initialization complete.",
                               "Loading admob interstitial ad Process.",
                               "Loading app open ad Varnel.",
                               "Loading rewarded ad.",
                               " admob Interstitial ad loaded with response",
                               "App open ad loaded with response : house ad for unit o",
                               "Rewarded ad loaded with response : house ad for unit v",
                               "Showing app open ad.",
                               "App open ad full screen content opened.",
                               "App open ad recorded an impression.",
                               "App open ad paid 1000 USD.",
                           }));
    EXPECT_NEAR(when("Google Mobile Ads initialization complete."), 2.5, 0.02);
    EXPECT_NEAR(when("App open ad loaded with response : house ad for unit o"), 3.0, 0.02);
    EXPECT_NEAR(when("Showing app open ad."), 6.0, 0.02);
    EXPECT_EQ(mainSceneLoads, 1) << "the loading screen leaves the load to the ad manager";
    EXPECT_EQ(engine().activeScene().name(), "Level");
    EXPECT_EQ(errors(), 0);
}

TEST_F(AdManagerTest, TheMainSceneArrivesSixSecondsAfterConsent) {
    engine::AdSimSettings granted;
    granted.consent = engine::ConsentAnswer::Granted;
    launch(granted);
    runUntil(6.45);
    EXPECT_EQ(mainSceneLoads, 0);
    runUntil(6.55);
    EXPECT_EQ(mainSceneLoads, 1);
    EXPECT_EQ(engine().time().timeScale, 0.0f) << "the app-open ad still covers the scene";
}

TEST_F(AdManagerTest, WithNoFillTheLoadsFailAndTheSceneStillLoads) {
    engine::AdSimSettings empty;
    empty.consent = engine::ConsentAnswer::Granted;
    empty.fill = {0.0, 0.0, 0.0, 0.0};
    launch(empty);
    runUntil(8.0);
    EXPECT_EQ(count(" admobInterstitial ad failed to load an ad with error : Request Error: No fill."), 1);
    EXPECT_EQ(count("Rewarded ad failed to load an ad with error : Request Error: No fill."), 1);
    EXPECT_EQ(count("App open ad failed to load an ad with error : Request Error: No fill."), 1);
    EXPECT_NEAR(when("App open ad is not ready yet."), 4.5, 0.02);
    EXPECT_EQ(count("Banner view failed to load an ad with error : Request Error: No fill."), 1);
    EXPECT_EQ(errors(), 4) << "the interstitial's failure is an ordinary line";
    EXPECT_EQ(mainSceneLoads, 1);
    RewardAdFilter::Instance()->AdFilterType = AdFilterType::UpSpiderChAd;
    const std::size_t before = lines.size();
    EXPECT_FALSE(ADManager::Instance()->ShowAdmobRewardedAd());
    runUntil(9.0);
    EXPECT_EQ(lines.size(), before) << "a tap with no ad held leaves no trace";
}

// Without consent (or with ads not allowed) the network never starts, yet the game goes on to its
// main scene; a reward still needs its ad, so it gets a house ad.
TEST_F(AdManagerTest, WithoutConsentTheSceneLoadsWithoutTheNetworkAndRewardsGetHouseAds) {
    for (const bool allowedButRefused : {true, false}) {
        SCOPED_TRACE(allowedButRefused ? "consent refused" : "ads not allowed");
        lines.clear();
        mainSceneLoads = 0;
        engine_.reset();
        engine::AdSimSettings settings;
        settings.consent = allowedButRefused ? engine::ConsentAnswer::Denied : engine::ConsentAnswer::Granted;
        settings.adsAllowed = !allowedButRefused ? false : true;
        launch(settings);
        runUntil(7.0);
        EXPECT_EQ(texts(), (std::vector<std::string>{"Google Mobile Ads gathering consent.",
                                                     "Google Mobile Ads consent updated: Obtained"}));
        EXPECT_EQ(mainSceneLoads, 1);
        EXPECT_FALSE(engine::ads().initialized());

        int granted = 0;
        const engine::Subscription s = GameManagers::OnRewardGranted.add([&] { ++granted; });
        RewardAdFilter::Instance()->AdFilterType = AdFilterType::UpSpiderSpeedAd;
        EXPECT_TRUE(ADManager::Instance()->ShowAdmobRewardedAd());
        runUntil(7.5);
        ASSERT_TRUE(engine::ads().openCard());
        EXPECT_TRUE(engine::ads().openCard()->house);
        runUntil(12.6);
        engine::ads().closeCard();
        runUntil(12.7);
        GameManagers::OnRewardGranted.remove(s);
        EXPECT_EQ(granted, 1);
        EXPECT_EQ(count("Rewarded ad granted a reward: 1 house"), 1);
        EXPECT_EQ(errors(), 0);
    }
}

// A choice from an earlier launch starts the network at once and again after the gathering, each
// start loading a full set; a gathering that fails still starts it and loads the scene once.
TEST_F(AdManagerTest, ConsentFromAnEarlierLaunchOrAFailedGatheringStillStartsTheNetwork) {
    for (const bool gatheringFails : {false, true}) {
        SCOPED_TRACE(gatheringFails ? "gathering fails" : "consent given earlier");
        lines.clear();
        mainSceneLoads = 0;
        engine_.reset();
        engine::AdSimSettings settings;
        if (gatheringFails) settings.consentError = "no connection";
        launch(settings, 1);
        runUntil(7.0);
        EXPECT_EQ(count("Google Mobile Ads initialization complete."), 2);
        EXPECT_EQ(count("Destroying rewarded ad."), 1) << "the second set replaces the first";
        EXPECT_EQ(count("Failed to gather consent with error: no connection"), gatheringFails ? 1 : 0);
        EXPECT_NEAR(when("Showing app open ad."), 4.5, 0.02);
        EXPECT_EQ(mainSceneLoads, 1);
    }
}

// Closing a full-screen ad resumes the app; within 3 s of the close that shows no app-open ad,
// for the app-open ad itself too (it would otherwise show the next one at once).
TEST_F(AdManagerTest, ComingBackToTheFrontRightAfterAnAdShowsNoAppOpenAd) {
    engine::AdSimSettings granted;
    granted.consent = engine::ConsentAnswer::Granted;
    launch(granted);
    runUntil(7.6);
    engine::ads().closeCard();
    runUntil(7.7);
    EXPECT_EQ(count("App open ad full screen content closed."), 1);
    EXPECT_EQ(count("Showing app open ad."), 1);
    runUntil(10.7);
    engine().notifyPause(false);
    EXPECT_EQ(count("Showing app open ad."), 2) << "3 s after the close";
    runUntil(14.0);
    engine::ads().closeCard();

    ADManager::Instance()->ShowAdMOBINTERRIAL();
    runUntil(14.3);
    EXPECT_EQ(count("Showing admob interstitial ad."), 1);
    runUntil(17.4);
    engine::ads().closeCard();
    runUntil(17.5);
    engine().notifyPause(false);
    EXPECT_EQ(count("Showing app open ad."), 2);
    runUntil(20.5);
    engine().notifyPause(false);
    EXPECT_EQ(count("Showing app open ad."), 3);
}

// The screen flow loads the banner when it starts and again on the fail panel, which an
// interstitial precedes.
TEST_F(AdManagerTest, TheScreenFlowLoadsTheBannerAndAnInterstitialPrecedesTheEndOfRunPanel) {
    engine::AdSimSettings granted;
    granted.consent = engine::ConsentAnswer::Granted;
    launch(granted);
    runUntil(7.6);
    engine::ads().closeCard();
    runUntil(7.7);
    EXPECT_EQ(count("Loading banner ad."), 1);
    EXPECT_TRUE(engine::ads().shownBanner());
    EXPECT_TRUE(engine::ads().shownBanner()->collapsible);
    GameManagers::changeGameState(GameState::Fail);
    runUntil(8.6);
    EXPECT_EQ(count("Showing admob interstitial ad."), 0) << "1 s after the state change";
    runUntil(9.1);
    EXPECT_EQ(count("Showing admob interstitial ad."), 1);
    EXPECT_EQ(count("Loading banner ad."), 2);
    EXPECT_EQ(errors(), 0);
}

// The home panel's PRIVACY asks again; the new answer counts from then on, and the main scene,
// loaded once at launch, is not loaded again.
TEST_F(AdManagerTest, AskingForConsentAgainDoesNotLoadTheMainSceneAgain) {
    launch();
    runUntil(1.0);
    engine::ads().answerConsent(true);
    runUntil(8.6);
    engine::ads().closeCard();
    ADManager::Instance()->ResetConsent();
    runUntil(9.2);
    EXPECT_TRUE(engine::ads().consentFormShown());
    engine::ads().answerConsent(false);
    runUntil(16.0);
    EXPECT_EQ(count("Google Mobile Ads consent updated: Obtained"), 2);
    EXPECT_FALSE(engine::ads().canRequestAds());
    EXPECT_EQ(mainSceneLoads, 1);
    EXPECT_EQ(count("Showing app open ad."), 1);
}

} // namespace
