#pragma once
#include "game/ads/ad_filter_type.h"
#include "game/ads/ad_setting.h"
#include "game/ads/rewarded_ads.h"
#include "platform/ads.h"
#include "platform/content.h"
#include "platform/engine.h"

#include <memory>
#include <optional>
#include <string>

namespace game {

/// The game's one contact with the ad network and its consent controller. It lives in the start-up
/// scene and survives every load: at launch it gathers consent, starts the network, preloads an
/// interstitial, an app-open and a rewarded ad, shows the app-open ad 4 s later and loads the main
/// scene 2 s after that (once per run; without consent it loads the scene without the network).
/// During play it shows banners, interstitials and rewarded ads, and an app-open ad when the app
/// comes back to the front, and it is the game's RewardedAds source: a granted reward goes to the
/// feature whose purpose was recorded when the show was accepted. Every ad event is logged.
class ADManager : public engine::Component, public RewardedAds {
public:
    /// The surviving ad manager, or empty (then every ad call of the game does nothing).
    static engine::Ref<ADManager> Instance() { return instance_; }

    engine::AssetRef<AdSetting> adSettings;
    std::string admobBannerID, admobBannerIDlarge, admobInterstitialID1, admobrewardedlID, admobappopenlID;
    /// True from an interstitial, rewarded or app-open show until 3 s (real time) after it closed;
    /// while true, coming back to the front shows no app-open ad.
    bool isAdmobEvent = false;
    /// The scene loaded at the end of the launch.
    std::string SceneName;
    /// Shown for a quarter second before a full-screen ad.
    engine::Ref<engine::GameObject> loadingScreen;

    /// The delayed rewarded show; false when no ad can be shown or a rewarded ad is already on its
    /// way (nothing is shown, nothing granted).
    bool ShowAdmobRewardedAd();
    bool ShowRewardedAd() override { return ShowAdmobRewardedAd(); }
    /// The delayed interstitial show; nothing when none is held.
    void ShowAdMOBINTERRIAL();
    /// Loads and shows the collapsible small banner.
    void LoadAdMobBannerSmallCollisble();
    void LoadAdBannerSmallOLD();
    void ShowAdmobSmallBannerOLD();
    void HideAdmobSmallBanner();
    void DestroyAdBANNER();
    void LoadAdRECBANNER();
    void ShowAdmobRECBanner();
    void HideAdmobRECBanner();
    void DestroyAdRECBANNER();
    void ShowAdAPPOPEN();
    /// Forgets the consent choice and gathers it again (the form shows).
    void ResetConsent();
    /// True while a rewarded request is accepted and its ad not yet closed.
    bool RewardPending() const { return rewardPurpose_.has_value(); }

    void visitFields(engine::Fields& f) override;
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;

private:
    void GatherConsent();
    void OnConsentGathered(const std::optional<std::string>& error);
    void InitializeAdmobSDK();
    void StartLoadScene();
    engine::Routine LoadScene();
    engine::Routine SetAdmobEvent();
    /// Sets the guard for a full-screen show; ReleaseAdmobEvent clears it 3 s after the close.
    void HoldAdmobEvent();
    void ReleaseAdmobEvent();
    engine::Routine ShowInterAfterDelay();
    engine::Routine ShowRewardedAdAfterDelay();
    void ShowAdMOBINTERRIALMAIN();
    void ShowAdmobRewardedAdMain();
    /// The log texts of one full-screen format's load.
    struct LoadLines {
        engine::LogLevel failureLevel;
        std::string failed, unexpected, loaded;
        bool withResponse;
    };
    void LoadFullScreen(engine::AdFormat format, const std::string& unitId, std::unique_ptr<engine::FullScreenAd>& slot,
                        const LoadLines& lines, void (ADManager::*subscribe)());
    void LoadADMOBINTERTIAL();
    void DestroyAdMOBINTERTIAL();
    void LoadAdmobRewardedAd();
    void DestroyAd();
    void LoadAdAPPOPEN();
    void DestroyAdAPPOPEN();
    void CreateBannerView();
    void CreateBannerViewREC();
    void LoadSmallBanner(bool collapsible);
    void ListenToAdEventsSMALLBANNER();
    void ListenToAdEventsRECBANNER();
    void RegisterEventHandlers();
    void RegisterEventHandlersIntertial();
    void RegisterEventHandlersAPPOPEN();
    void OnRewardEarned(const engine::AdReward& reward);
    void OnRewardedClosed();
    void SetLoadingScreen(bool shown);
    /// Calls f on this manager if it still lives when the network answers.
    template <class F>
    auto guarded(F f);

    std::unique_ptr<engine::BannerView> _bannerViewSmall, _bannerViewrec;
    std::unique_ptr<engine::FullScreenAd> _interstitialAd, _rewardedAd, _appOpenAd;
    /// The purpose taken when a rewarded show was accepted; set until that ad closes.
    std::optional<AdFilterType> rewardPurpose_;
    bool sceneLoaded_ = false;
    static inline engine::Ref<ADManager> instance_;
};

} // namespace game
