/*
 * Takes the game from consent to a running ad network, then keeps one rewarded, one interstitial
 * and one app-open ad loaded in turn, along with two banners. Start-up gathers consent, starts the
 * network, loads the three full-screen formats and moves on to the main scene. A full-screen ad
 * goes through load, handler registration, show and close, and its close handler asks for the next
 * one. Two pieces of state tie the paths together: isAdmobEvent, which keeps app-open ads away
 * around other ads, and rewardPurpose_, which marks a pending rewarded request and says what it
 * pays for.
 */
#include "game/ads/ad_manager.h"

#include "game/ads/bonus_gate_reward.h"
#include "game/ads/reward_ad_filter.h"
#include "game/boosters/shield_boost.h"
#include "game/boosters/special_booster.h"
#include "game/core/game_managers.h"
#include "game/core/reference_manager.h"
#include "game/finish/bonus_chooser.h"
#include "game/freeplay/power_system.h"

#include <fmt/format.h>

namespace game {

SPIDER_COMPONENT_AS(ADManager, "ADManager");
SPIDER_DATA_ASSET(AdSetting);
// Clicks can come at any moment, so these methods tolerate missing state: the banner loads return
// without consent, and the show and hide methods return when no banner exists.
SPIDER_CLICK_ACTION(ADManager, LoadAdBannerSmallOLD);
SPIDER_CLICK_ACTION(ADManager, ShowAdmobSmallBannerOLD);
SPIDER_CLICK_ACTION(ADManager, HideAdmobSmallBanner);
SPIDER_CLICK_ACTION(ADManager, LoadAdRECBANNER);
SPIDER_CLICK_ACTION(ADManager, ShowAdmobRECBanner);
SPIDER_CLICK_ACTION(ADManager, HideAdmobRECBanner);
SPIDER_CLICK_ACTION(ADManager, ResetConsent);

namespace {

using engine::AdFormat;
using engine::Log;

// The log lines every full-screen format writes alike, named by its label ("Rewarded ad").
engine::AdEvents fullScreenEvents(const std::string& label) {
    // The label is captured by copy because the callbacks outlive this call. The closed callback
    // is left unset here, since what follows a close differs by format; callers fill it in.
    engine::AdEvents events;
    events.paid = [label](std::int64_t value, const std::string& currency) {
        Log::info(fmt::format("{} paid {} {}.", label, value, currency));
    };
    events.impression = [label] { Log::info(label + " recorded an impression."); };
    events.clicked = [label] { Log::info(label + " was clicked."); };
    events.opened = [label] { Log::info(label + " full screen content opened."); };
    events.failedToOpen = [label](const std::string& error) {
        Log::error(label + " failed to open full screen content with error : " + error);
    };
    return events;
}

engine::AdEvents bannerEvents(engine::BannerView& view) {
    engine::AdEvents events = fullScreenEvents("Banner view");
    events.closed = [] { Log::info("Banner view full screen content closed."); };
    events.failedToOpen = nullptr;
    // The view is held by reference. That works because these events are stored in that same view,
    // so they do not outlive it.
    events.loaded = [&view] { Log::info("Banner view loaded an ad with response : " + view.responseInfo()); };
    events.loadFailed = [](const std::string& error) {
        Log::error("Banner view failed to load an ad with error : " + error);
    };
    return events;
}

// Tested when the reward arrives, not when the ad was requested, because the run may have ended
// while the ad was on screen.
bool inGameplay() { return GameManagers::gameState == GameState::Gameplay; }

} // namespace

template <class F>
auto ADManager::guarded(F f) {
    // The callback holds a reference to the manager and does nothing once that reference is empty,
    // so a late answer never touches a destroyed object. Arguments are passed on as lvalues, so a
    // handler for a move-only value must take it by reference and move from it itself, as
    // LoadFullScreen does.
    return [self = engine::Ref<ADManager>(this), f = std::move(f)](auto&&... args) {
        if (self) f(args...);
    };
}

void ADManager::visitFields(engine::Fields& f) {
    f("adSettings", adSettings)("isAdmobEvent", isAdmobEvent)("SceneName", SceneName)("loadingScreen", loadingScreen);
}

// The simulated network always answers on the main thread, so nothing needs to be asked for that.
void ADManager::onCreate() {
    isAdmobEvent = false;
    // The first manager stays and a later copy removes itself. It returns before reaching
    // RewardedAds::Install, so the first one remains the installed provider.
    if (instance_ && instance_.get() != this) {
        engine::destroy(&gameObject());
        return;
    }
    // adSettings must be assigned in the content, as the unit ids are read from it here. The loads
    // use these copies afterwards.
    admobBannerID = adSettings->gpAdmobBannerID;
    admobBannerIDlarge = adSettings->gpAdmobBannerIDlarge;
    admobInterstitialID1 = adSettings->gpAdmobInterstitialID1;
    admobrewardedlID = adSettings->gpAdmobRewardedVideoID;
    admobappopenlID = adSettings->gpAdmobAppOpenID;
    instance_ = this;
    // LoadScene replaces the current scene, and the loaded ads and pending callbacks belong to
    // this object, so it has to outlive that change.
    engine::current().dontDestroyOnLoad(&gameObject());
    RewardedAds::Install(this);
}

void ADManager::onDestroy() {
    // A duplicate is destroyed too, and without this test it would uninstall the manager that
    // stays.
    if (instance_.get() == this) RewardedAds::Install(nullptr);
}

// Launch -------------------------------------------------------------------------------------

// Consent given at an earlier launch starts the network at once; the gathering that follows
// starts it again.
void ADManager::onStart() {
    if (instance_.get() != this) return; // a later copy, already on its way out
    if (engine::ads().canRequestAds()) InitializeAdmobSDK();
    GatherConsent();
}

void ADManager::GatherConsent() {
    Log::info("Google Mobile Ads gathering consent.");
    engine::ads().gatherConsent(guarded([this](const std::optional<std::string>& error) { OnConsentGathered(error); }));
}

// Without consent the main scene still loads, without the network.
void ADManager::OnConsentGathered(const std::optional<std::string>& error) {
    if (error) {
        Log::error("Failed to gather consent with error: " + *error);
        StartLoadScene();
    } else {
        Log::info(std::string("Google Mobile Ads consent updated: ") +
                  engine::consentStatusName(engine::ads().consentStatus()));
    }
    // An error does not rule this out: consent stored from an earlier launch can still allow
    // requests.
    if (engine::ads().canRequestAds()) InitializeAdmobSDK();
    // After an error the routine has already been started above; sceneLoaded_ turns this second
    // call into a no-op.
    StartLoadScene();
}

void ADManager::InitializeAdmobSDK() {
    // This can run twice in one launch, from onStart and again after consent. The load methods
    // empty their slot before asking, so a second start replaces the ads instead of piling them
    // up.
    engine::ads().initialize(guarded([this](bool ok) {
        if (!ok) {
            Log::error("Google Mobile Ads initialization failed.");
            return;
        }
        Log::info("Google Mobile Ads initialization complete.");
        LoadADMOBINTERTIAL();
        LoadAdAPPOPEN();
        LoadAdmobRewardedAd();
    }));
}

// One routine, one load of the main scene per run: a later consent gathering starts none.
void ADManager::StartLoadScene() {
    if (sceneLoaded_) return;
    sceneLoaded_ = true;
    startRoutine(LoadScene(), "LoadScene");
}

engine::Routine ADManager::LoadScene() {
    // The first wait gives the app-open ad time to load. If it is still missing after 4 seconds,
    // ShowAdAPPOPEN only logs that, and the scene follows after 2 more, 6 seconds of waiting in
    // all.
    co_await engine::waitRealSeconds(4.0f);
    if (engine::ads().canRequestAds()) ShowAdAPPOPEN();
    co_await engine::waitRealSeconds(2.0f);
    engine::current().loadScene(SceneName);
}

void ADManager::ResetConsent() {
    engine::ads().resetConsent();
    GatherConsent();
}

// Full-screen shows ----------------------------------------------------------------------------

// Returning to the front right after the game's own full-screen ad shows no app-open ad.
void ADManager::onApplicationPause(bool paused) {
    if (!paused && !isAdmobEvent && engine::ads().canRequestAds()) ShowAdAPPOPEN();
}

// A release from an earlier close must not clear the guard of the ad that is open now.
void ADManager::HoldAdmobEvent() {
    // Example: an ad closes at 0 s, so its release is due at 3 s, and another opens at 2 s.
    // Without this stop the guard would drop at 3 s with the second ad still open.
    stopRoutine("SetAdmobEvent");
    isAdmobEvent = true;
}

void ADManager::ReleaseAdmobEvent() {
    // Stopping the earlier countdown first makes the three seconds run from the latest close.
    stopRoutine("SetAdmobEvent");
    startRoutine(SetAdmobEvent(), "SetAdmobEvent");
}

engine::Routine ADManager::SetAdmobEvent() {
    // The app may return to the front slightly after the ad reports its close. Clearing the guard
    // at once would let that resume bring up an app-open ad.
    co_await engine::waitRealSeconds(3.0f);
    isAdmobEvent = false;
}

void ADManager::SetLoadingScreen(bool shown) {
    if (engine::GameObject* overlay = loadingScreen.get()) overlay->setActive(shown);
}

// One rewarded ad at a time, and the purpose is the one recorded when the show was accepted, so
// a second feature tapped meanwhile neither replaces the first's reward nor gets one.
bool ADManager::ShowAdmobRewardedAd() {
    // This tests whether a purpose is present, not its value, so UpSpiderChAd, whose value is 0,
    // still counts as pending.
    if (rewardPurpose_) return false;
    const bool house = !engine::ads().canRequestAds();
    // With consent a loaded ad must be ready now; a house ad needs none. False means nothing was
    // started and no reward will follow.
    if (!house && (!_rewardedAd || !_rewardedAd->canShow())) return false;
    // The caller must set the filter before asking. True means only that the show was accepted;
    // the reward comes later through OnRewardEarned.
    rewardPurpose_ = RewardAdFilter::Instance()->AdFilterType;
    startRoutine(ShowRewardedAdAfterDelay(), "ShowRewardedAdAfterDelay");
    return true;
}

engine::Routine ADManager::ShowRewardedAdAfterDelay() {
    SetLoadingScreen(true);
    co_await engine::waitRealSeconds(0.25f);
    SetLoadingScreen(false);
    // Consent and readiness are checked again inside, since they may have changed during the
    // quarter second of loading screen.
    ShowAdmobRewardedAdMain();
    co_await engine::waitRealSeconds(0.1f);
    SetLoadingScreen(false);
}

// Without consent a reward still needs its ad: a house ad, shown without the network.
void ADManager::ShowAdmobRewardedAdMain() {
    auto onReward = guarded([this](const engine::AdReward& reward) { OnRewardEarned(reward); });
    if (!engine::ads().canRequestAds()) {
        // The guard goes up before the show, so that a pause and resume caused by the ad itself
        // already finds it set.
        HoldAdmobEvent();
        Log::info("Showing house rewarded ad.");
        // A house ad has no slot to register handlers on, so its events travel with the call. Its
        // close takes the same route as a network ad's.
        engine::AdEvents events = fullScreenEvents("Rewarded ad");
        events.closed = guarded([this] { OnRewardedClosed(); });
        events.failedToOpen = guarded([this, failed = events.failedToOpen](const std::string& error) {
            failed(error);
            rewardPurpose_.reset();
        });
        engine::ads().showHouseAd(AdFormat::Rewarded, std::move(events), std::move(onReward));
        return;
    }
    if (_rewardedAd && _rewardedAd->canShow()) {
        HoldAdmobEvent();
        Log::info("Showing rewarded ad.");
        _rewardedAd->show(std::move(onReward));
        return;
    }
    // The ad became unavailable during the delay. Unless the purpose is cleared here, every later
    // request would be refused as already pending.
    rewardPurpose_.reset();
    LoadAdmobRewardedAd();
    Log::error("Admob Rewarded ad is not ready yet.");
}

// Shield, gate and special booster act on a run in progress: after Fail or Complete (or on a
// bonus track, for the gate) the reward is logged and dropped.
void ADManager::OnRewardEarned(const engine::AdReward& reward) {
    // An empty purpose equals none of the values below, so such a reward is only logged. The
    // purpose is not cleared here: it keeps blocking further requests until the ad closes.
    const std::optional<AdFilterType> purpose = rewardPurpose_;
    if (purpose == AdFilterType::SpiderBonusAd) {
        if (BonusChooser* bonus = BonusChooser::Instance().get()) bonus->ClaimBonus();
    }
    // Both upgrade purposes raise the same event, and neither depends on a run being in progress.
    if (purpose == AdFilterType::UpSpiderChAd && !GameManagers::OnRewardGranted.empty())
        GameManagers::OnRewardGranted.raise();
    if (purpose == AdFilterType::UpSpiderSpeedAd && !GameManagers::OnRewardGranted.empty())
        GameManagers::OnRewardGranted.raise();
    if (purpose == AdFilterType::SpiderShieldAd && inGameplay()) {
        if (ShieldBoost* shield = ReferenceManager::Instance()->shieldBoost.get()) shield->ApplyBooster();
    }
    if (purpose == AdFilterType::SpiderBonusGateAd && inGameplay()) {
        if (BonusGateReward* gates = BonusGateReward::Current(); gates && gates->OnMainTrack()) gates->GateBonusEnter();
    }
    if (purpose == AdFilterType::SpiderPowerAd && inGameplay()) {
        if (PowerSystem* powers = ReferenceManager::Instance()->powerSystem.get(); powers && !powers->Disabled())
            powers->UpdatePowerOnAd();
    }
    if (purpose == AdFilterType::SpiderSpeedAD && inGameplay()) {
        if (SpecialBooster* booster = SpecialBooster::Instance().get()) booster->ApplyBooster();
    }
    // Amount and type from the network are only logged. What the player gets is decided by the
    // purpose and the feature called above.
    Log::info(fmt::format("Rewarded ad granted a reward: {} {}", reward.amount, reward.type));
}

void ADManager::OnRewardedClosed() {
    ReleaseAdmobEvent();
    // From here a new request can be accepted. A reward has to arrive before this point, because
    // afterwards OnRewardEarned finds no purpose to match.
    rewardPurpose_.reset();
    if (engine::ads().canRequestAds()) LoadAdmobRewardedAd();
    Log::info("Rewarded ad full screen content closed.");
}

void ADManager::ShowAdMOBINTERRIAL() {
    if (!_interstitialAd || !_interstitialAd->canShow()) return;
    startRoutine(ShowInterAfterDelay(), "ShowInterAfterDelay");
}

engine::Routine ADManager::ShowInterAfterDelay() {
    SetLoadingScreen(true);
    co_await engine::waitRealSeconds(0.25f);
    SetLoadingScreen(false);
    ShowAdMOBINTERRIALMAIN();
    co_await engine::waitRealSeconds(0.1f);
    SetLoadingScreen(false);
}

void ADManager::ShowAdMOBINTERRIALMAIN() {
    // Checked a second time because the ad may have gone during the delay; in that case a fresh
    // one is requested instead.
    if (_interstitialAd && _interstitialAd->canShow()) {
        HoldAdmobEvent();
        Log::info("Showing admob interstitial ad.");
        _interstitialAd->show();
        return;
    }
    LoadADMOBINTERTIAL();
}

// The guard is set for the app-open ad too: closing it resumes the app, which would otherwise
// show the next app-open ad at once.
void ADManager::ShowAdAPPOPEN() {
    // Consent is not tested here. Both callers, LoadScene and onApplicationPause, test it first,
    // and a new caller must do the same.
    if (!_appOpenAd) {
        Log::error("App open ad is not ready yet.");
        return;
    }
    Log::info("Showing app open ad.");
    HoldAdmobEvent();
    _appOpenAd->show();
}

// Loading ----------------------------------------------------------------------------------------

// Each format logs its own texts; the interstitial's failures are ordinary lines.
void ADManager::LoadFullScreen(AdFormat format, const std::string& unitId, std::unique_ptr<engine::FullScreenAd>& slot,
                               const LoadLines& lines, void (ADManager::*subscribe)()) {
    // The answer may come after this call has returned, so the texts are captured by copy. The
    // slot can be captured by reference because callers pass a member of this object, and guarded
    // skips the callback once the object is gone.
    engine::ads().load(format, unitId, {},
                       guarded([this, &slot, lines, subscribe](std::unique_ptr<engine::FullScreenAd>& ad,
                                                               const std::optional<std::string>& error) {
                           // In both failure cases the slot stays empty, so the show methods treat
                           // the format as not ready until a later load succeeds.
                           if (error) {
                               Log::write(lines.failureLevel, lines.failed + *error);
                           } else if (!ad) {
                               Log::write(lines.failureLevel, lines.unexpected);
                           } else {
                               // The response text must be read before the move empties ad. The
                               // slot must be filled before subscribe runs, because the register
                               // methods reach the ad through it.
                               Log::info(lines.withResponse ? lines.loaded + ad->responseInfo() : lines.loaded);
                               slot = std::move(ad);
                               (this->*subscribe)();
                           }
                       }));
}

void ADManager::LoadADMOBINTERTIAL() {
    // Dropping the old ad first leaves the slot empty while the request is under way, so nothing
    // can show an ad that is about to be replaced.
    DestroyAdMOBINTERTIAL();
    Log::info("Loading admob interstitial ad Process.");
    // The closing false keeps the response details out of the success line; the other two formats
    // append them.
    LoadFullScreen(AdFormat::Interstitial, admobInterstitialID1, _interstitialAd,
                   {engine::LogLevel::Info, " admobInterstitial ad failed to load an ad with error : ",
                    "admob Unexpected error: Interstitial load event fired with null ad and null error.",
                    " admob Interstitial ad loaded with response", false},
                   &ADManager::RegisterEventHandlersIntertial);
}

void ADManager::DestroyAdMOBINTERTIAL() {
    if (!_interstitialAd) return;
    Log::info("Destroying admob  interstitial ad.");
    _interstitialAd.reset();
}

void ADManager::LoadAdmobRewardedAd() {
    DestroyAd();
    Log::info("Loading rewarded ad.");
    LoadFullScreen(AdFormat::Rewarded, admobrewardedlID, _rewardedAd,
                   {engine::LogLevel::Error, "Rewarded ad failed to load an ad with error : ",
                    "Unexpected error: Rewarded load event fired with null ad and null error.",
                    "Rewarded ad loaded with response : ", true},
                   &ADManager::RegisterEventHandlers);
}

void ADManager::DestroyAd() {
    if (!_rewardedAd) return;
    Log::info("Destroying rewarded ad.");
    _rewardedAd.reset();
}

void ADManager::LoadAdAPPOPEN() {
    DestroyAdAPPOPEN();
    Log::info("Loading app open ad Varnel.");
    LoadFullScreen(AdFormat::AppOpen, admobappopenlID, _appOpenAd,
                   {engine::LogLevel::Error, "App open ad failed to load an ad with error : ",
                    "Unexpected error: App open ad load event fired with  null ad and null error.",
                    "App open ad loaded with response : ", true},
                   &ADManager::RegisterEventHandlersAPPOPEN);
}

void ADManager::DestroyAdAPPOPEN() {
    if (!_appOpenAd) return;
    Log::info("Destroying app open ad.");
    _appOpenAd.reset();
}

void ADManager::RegisterEventHandlers() {
    engine::AdEvents events = fullScreenEvents("Rewarded ad");
    events.closed = guarded([this] { OnRewardedClosed(); });
    // An ad that never opened never closes: the guard and the pending request end here instead.
    events.failedToOpen = guarded([this, failed = events.failedToOpen](const std::string& error) {
        failed(error);
        rewardPurpose_.reset();
        ReleaseAdmobEvent();
    });
    // The reward callback is not among these events; it is handed over with each show.
    _rewardedAd->events() = std::move(events);
}

void ADManager::RegisterEventHandlersIntertial() {
    engine::AdEvents events = fullScreenEvents("Interstitial ad");
    // The next interstitial is requested as soon as this one closes, so it has until the next show
    // to arrive.
    events.closed = guarded([this] {
        ReleaseAdmobEvent();
        LoadADMOBINTERTIAL();
        Log::info("Interstitial ad full screen content closed.");
    });
    events.failedToOpen = guarded([this, failed = events.failedToOpen](const std::string& error) {
        failed(error);
        ReleaseAdmobEvent();
    });
    _interstitialAd->events() = std::move(events);
}

void ADManager::RegisterEventHandlersAPPOPEN() {
    // The guard raised in ShowAdAPPOPEN is lowered on both ways out, a close and a failure to
    // open.
    engine::AdEvents events = fullScreenEvents("App open ad");
    events.closed = guarded([this] {
        Log::info("App open ad full screen content closed.");
        LoadAdAPPOPEN();
        ReleaseAdmobEvent();
    });
    events.failedToOpen = guarded([this, failed = events.failedToOpen](const std::string& error) {
        failed(error);
        ReleaseAdmobEvent();
    });
    _appOpenAd->events() = std::move(events);
}

// Banners ----------------------------------------------------------------------------------------

void ADManager::CreateBannerView() {
    Log::info("Creating banner view.");
    // Any earlier view goes first, so there is never more than one small banner.
    DestroyAdBANNER();
    _bannerViewSmall =
        engine::ads().createBanner(admobBannerID, engine::BannerSize::Standard, engine::BannerPosition::Bottom);
    // The handlers are attached before any load, so the first load's result is logged as well.
    ListenToAdEventsSMALLBANNER();
    Log::info("Banner view created.");
}

void ADManager::ListenToAdEventsSMALLBANNER() { _bannerViewSmall->events() = bannerEvents(*_bannerViewSmall); }
void ADManager::ListenToAdEventsRECBANNER() { _bannerViewrec->events() = bannerEvents(*_bannerViewrec); }

// Banners show only with consent; without it the game shows no ad it does not need.
void ADManager::LoadSmallBanner(bool collapsible) {
    if (!engine::ads().canRequestAds()) return;
    // One view serves repeated loads; it is created only when none exists.
    if (!_bannerViewSmall) CreateBannerView();
    engine::AdRequest request;
    // Asks the network for a banner that opens large and can be collapsed; "bottom" matches the
    // edge where the view is placed.
    if (collapsible) request.extras["collapsible"] = "bottom";
    Log::info("Loading banner ad.");
    _bannerViewSmall->load(request);
    // A collapsible banner appears at once. A plain one is loaded out of sight and waits for
    // ShowAdmobSmallBannerOLD, so a plain load also hides a banner that was visible.
    if (collapsible) _bannerViewSmall->show();
    else _bannerViewSmall->hide();
}

void ADManager::LoadAdMobBannerSmallCollisble() { LoadSmallBanner(true); }
void ADManager::LoadAdBannerSmallOLD() { LoadSmallBanner(false); }

void ADManager::ShowAdmobSmallBannerOLD() {
    if (!_bannerViewSmall) return;
    Log::info("Showing banner view.");
    _bannerViewSmall->show();
}

void ADManager::HideAdmobSmallBanner() {
    if (!_bannerViewSmall) return;
    Log::info("Hiding banner view.");
    // Hiding keeps the view, so it can be shown again without creating a new one.
    _bannerViewSmall->hide();
}

void ADManager::DestroyAdBANNER() {
    if (!_bannerViewSmall) return;
    Log::info("Destroying banner view.");
    _bannerViewSmall.reset();
}

void ADManager::CreateBannerViewREC() {
    Log::info("Creating banner view.");
    DestroyAdRECBANNER();
    _bannerViewrec = engine::ads().createBanner(admobBannerIDlarge, engine::BannerSize::MediumRectangle,
                                                engine::BannerPosition::BottomLeft);
    ListenToAdEventsRECBANNER();
    // Both banners sit at the bottom of the screen, so the small one makes way when the large one
    // is created.
    if (_bannerViewSmall) _bannerViewSmall->hide();
    Log::info("Banner view created.");
}

void ADManager::LoadAdRECBANNER() {
    if (!engine::ads().canRequestAds()) return;
    if (!_bannerViewrec) CreateBannerViewREC();
    Log::info("Loading banner ad.");
    _bannerViewrec->load({});
    // Loaded ahead of need and kept hidden until ShowAdmobRECBanner.
    _bannerViewrec->hide();
}

void ADManager::ShowAdmobRECBanner() {
    if (!_bannerViewrec) return;
    Log::info("Showing banner view.");
    _bannerViewrec->show();
}

void ADManager::HideAdmobRECBanner() {
    if (!_bannerViewrec) return;
    Log::info("Hiding banner view.");
    _bannerViewrec->hide();
}

void ADManager::DestroyAdRECBANNER() {
    if (!_bannerViewrec) return;
    Log::info("Destroying banner view.");
    // With the slot empty, show and hide do nothing, and the next LoadAdRECBANNER creates a new
    // view.
    _bannerViewrec.reset();
}

} // namespace game
