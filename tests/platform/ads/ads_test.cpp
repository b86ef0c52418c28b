/*
 * Drives the simulated ad network through loading, showing and consent, stepping frames because
 * its answers arrive later through callbacks. A test configures the simulator with ads(), lets
 * load() start the network and ask for an ad, then steps past the latency before it looks at the
 * result. Shown ads report back through their events, which the tests collect in order in heard.
 * An open card also stops the scene through the time scale, so the tests check that it is set
 * back.
 */
#include "platform/ads.h"
#include "tests/support/engine_fixture.h"

#include <string>
#include <vector>

using engine::AdFormat;

namespace {

// The simulator alone, in an engine with an empty scene, at 60 frames a second of real time.
class AdsTest : public EngineTest {
protected:
    // The latency passed in is overwritten with 0.1 s, so the frame counts below hold whichever
    // switches a test sets.
    engine::Ads& ads(engine::AdSimSettings settings = {}) {
        loadObjects("");
        settings.latencySeconds = 0.1;
        engine::ads().configure(settings);
        return engine::ads();
    }
    /// Starts the network and loads one ad of the format; the ad or the error lands in loaded / error.
    void load(engine::Ads& a, AdFormat format) {
        a.initialize([](bool) {});
        // 7 frames are 0.117 s, just past the latency, so the network has started before the ad is
        // asked for. The wait for the ad itself is left to the caller.
        frames(7);
        a.load(format, "unit", {},
               [this](std::unique_ptr<engine::FullScreenAd> ad, const std::optional<std::string>& e) {
                   // Each answer overwrites both members, so a failed load also drops an ad kept
                   // from an earlier one.
                   loaded = std::move(ad);
                   error = e;
               });
    }
    std::unique_ptr<engine::FullScreenAd> loaded;
    std::optional<std::string> error;
    std::vector<std::string> heard;
};

TEST_F(AdsTest, LoadsAnswerAfterTheLatencyAndFillByTheSwitches) {
    engine::Ads& a = ads();
    // Asked before initialize, so the answer is an error, looked for after the same wait as a real
    // load.
    a.load(AdFormat::Rewarded, "unit", {}, [this](auto, const std::optional<std::string>& e) { error = e; });
    frames(7);
    EXPECT_EQ(error, "The ad network is not started.");
    load(a, AdFormat::Rewarded);
    // 5 frames are 0.083 s, still short of the 0.1 s; the next two make it 0.117 s.
    frames(5);
    EXPECT_FALSE(loaded) << "0.1 s of latency";
    frames(2);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->responseInfo(), "house ad for unit unit");

    engine::AdSimSettings none;
    none.fill = {0.0, 0.0, 0.0, 0.0};
    engine::Ads& empty = ads(none);
    load(empty, AdFormat::Interstitial);
    frames(7);
    EXPECT_FALSE(loaded);
    EXPECT_EQ(error, "Request Error: No fill.");
}

// A card runs its length before its close control shows; the reward comes just before the close,
// and only for an ad watched to its end. The scene is paused while the card is open.
TEST_F(AdsTest, ARewardedCardPausesTheSceneAndPaysOnlyWhenWatchedToItsEnd) {
    for (const bool early : {false, true}) {
        engine::AdSimSettings settings;
        settings.closeEarly[static_cast<int>(AdFormat::Rewarded)] = early;
        engine::Ads& a = ads(settings);
        load(a, AdFormat::Rewarded);
        frames(7);
        ASSERT_TRUE(loaded);
        loaded->events().closed = [this] { heard.push_back("closed"); };
        heard.clear();
        loaded->show([this](const engine::AdReward& r) { heard.push_back("reward " + r.type); });
        EXPECT_EQ(engine().time().timeScale, 0.0f);
        EXPECT_FALSE(loaded->canShow());
        EXPECT_EQ(a.openCard()->closable, early);
        // Without a close control this call leaves the card open. In the early case it closes the
        // card at once, and no reward is paid.
        a.closeCard();
        if (!early) {
            EXPECT_TRUE(a.openCard()) << "no close control yet";
            // This is 5 s of real time: the card has to run on although the scene's time scale is
            // 0.
            frames(300);
            EXPECT_TRUE(a.openCard()->closable);
            a.closeCard();
        }
        EXPECT_FALSE(a.openCard());
        EXPECT_EQ(engine().time().timeScale, 1.0f);
        const std::vector<std::string> expected =
            early ? std::vector<std::string>{"closed"} : std::vector<std::string>{"reward Reward", "closed"};
        EXPECT_EQ(heard, expected);
    }
}

TEST_F(AdsTest, AnAdThatCannotOpenSaysSoAndLeavesTheSceneRunning) {
    engine::AdSimSettings settings;
    settings.failShow[static_cast<int>(AdFormat::Interstitial)] = true;
    engine::Ads& a = ads(settings);
    load(a, AdFormat::Interstitial);
    frames(7);
    // The switch spoils only the showing, so the load still has to deliver an ad.
    ASSERT_TRUE(loaded);
    loaded->events().failedToOpen = [this](const std::string& e) { heard.push_back(e); };
    loaded->show();
    EXPECT_FALSE(a.openCard());
    EXPECT_EQ(engine().time().timeScale, 1.0f);
    frames(1);
    EXPECT_EQ(heard, std::vector<std::string>{"Simulated show failure (fail_show)."});
}

TEST_F(AdsTest, TheConsentChoiceIsSavedAndDecidesWhetherAdsMayBeRequested) {
    engine::Ads& a = ads();
    int answers = 0;
    // An error would add 100, so a total of 1 means exactly one answer and no error.
    a.gatherConsent([&](const std::optional<std::string>& e) { answers += e ? 100 : 1; });
    EXPECT_EQ(a.consentStatus(), engine::ConsentStatus::Unknown);
    frames(7);
    EXPECT_TRUE(a.consentFormShown());
    EXPECT_EQ(a.consentStatus(), engine::ConsentStatus::Required);
    EXPECT_EQ(answers, 0) << "the form waits for the player";
    a.answerConsent(false);
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(a.consentFormShown());
    // Obtained says that the player has answered, not what: the refusal shows in canRequestAds and
    // in the saved 2.
    EXPECT_EQ(a.consentStatus(), engine::ConsentStatus::Obtained);
    EXPECT_FALSE(a.canRequestAds());
    EXPECT_EQ(engine().prefs().getInt("AdConsent"), 2);

    a.gatherConsent([&](const std::optional<std::string>&) { ++answers; });
    frames(7);
    EXPECT_FALSE(a.consentFormShown()) << "a saved choice needs no form";
    EXPECT_EQ(answers, 2);
    // Without this the saved refusal would answer again and the form would stay away.
    a.resetConsent();
    a.gatherConsent([&](const std::optional<std::string>&) { ++answers; });
    frames(7);
    EXPECT_TRUE(a.consentFormShown());
    a.answerConsent(true);
    EXPECT_TRUE(a.canRequestAds());

    engine::AdSimSettings granted;
    granted.consent = engine::ConsentAnswer::Granted;
    granted.adsAllowed = false;
    engine::Ads& b = ads(granted);
    // Clears any choice saved above, so the 1 found below comes from the Granted setting.
    b.resetConsent();
    b.gatherConsent([&](const std::optional<std::string>&) { ++answers; });
    frames(7);
    EXPECT_FALSE(b.consentFormShown()) << "answered as a player would have";
    EXPECT_EQ(engine().prefs().getInt("AdConsent"), 1);
    // Consent alone is not enough: adsAllowed = false still blocks requests.
    EXPECT_FALSE(b.canRequestAds()) << "ads not allowed";
}

} // namespace
