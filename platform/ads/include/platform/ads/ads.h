#pragma once
#include "platform/ads/ad_sim_settings.h"
#include "platform/ads/banner_view.h"
#include "platform/ads/full_screen_ad.h"
#include "platform/engine/service.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Engine;

/// Where the player stands with advertising consent.
enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
/// "Unknown", "NotRequired", "Required", "Obtained".
const char* consentStatusName(ConsentStatus status);

/// The full-screen card that is open, as the game draws it.
struct OpenAdCard {
    AdFormat format = AdFormat::Interstitial;
    bool house = false;       ///< shown without the ad network (no consent)
    double secondsLeft = 0.0; ///< until the ad has run its length
    bool closable = false;    ///< the close control shows
};

/// The banner on screen, as the game draws it.
struct ShownBanner {
    BannerSize size = BannerSize::Standard;
    BannerPosition position = BannerPosition::Bottom;
    bool collapsible = false;
    bool collapsed = false;
};

/// The advertising network and its consent controller, simulated on the machine: every ad is a
/// house ad, loads fill or fail by the adsim.json switches after their latency, and every callback
/// arrives on the main thread at the end of a frame, timed in real seconds. A full-screen ad pauses
/// the scene (time scale 0) while open and signals the app's pause and resume around it.
///
/// The consent choice is kept in the preferences store under consentKey (1 consent, 2 no consent).
class Ads : public Service {
public:
    static constexpr const char* consentKey = "AdConsent";

    explicit Ads(Engine& engine);
    ~Ads() override;

    /// Replaces the switches (the app reads adsim.json at start).
    void configure(const AdSimSettings& settings);
    const AdSimSettings& settings() const { return settings_; }

    // Consent -------------------------------------------------------------------------------
    ConsentStatus consentStatus() const;
    /// Consent given and ads allowed by the switches.
    bool canRequestAds() const;
    /// Updates the consent information, then shows the form if no choice is saved (or answers it
    /// as the switches say); done receives an error text or nothing.
    void gatherConsent(std::function<void(const std::optional<std::string>& error)> done);
    /// Forgets the saved choice, so the next gathering asks again.
    void resetConsent();
    /// True while the consent form waits for the player.
    bool consentFormShown() const { return static_cast<bool>(consentDone_); }
    /// The player's answer to the form: saved, then the gathering completes.
    void answerConsent(bool consent);

    // The network ----------------------------------------------------------------------------
    /// Starts the network; done(true) after the latency, done(false) when start-up fails.
    void initialize(std::function<void(bool ok)> done);
    bool initialized() const { return initialized_; }
    using LoadDone = std::function<void(std::unique_ptr<FullScreenAd> ad, const std::optional<std::string>& error)>;
    /// Loads an interstitial, rewarded or app-open ad; done gets the ad or an error after the latency.
    void load(AdFormat format, const std::string& unitId, const AdRequest& request, LoadDone done);
    /// A banner view for the unit, hidden and empty until loaded.
    std::unique_ptr<BannerView> createBanner(const std::string& unitId, BannerSize size, BannerPosition position);
    /// A full-screen house ad shown without the network, for rewards that need an ad when ads may
    /// not be requested: no fill, no latency, no payment.
    void showHouseAd(AdFormat format, AdEvents events, std::function<void(const AdReward&)> onReward);

    // What the game draws --------------------------------------------------------------------
    std::optional<OpenAdCard> openCard() const;
    /// The player closes the open card (when its close control shows).
    void closeCard();
    /// The player taps the open card.
    void clickCard();
    /// The first banner shown on screen, if any.
    std::optional<ShownBanner> shownBanner() const;
    /// The player collapses or expands the shown banner (collapsible banners only).
    void toggleBannerCollapsed();
    /// The player taps the shown banner.
    void clickBanner();

    /// How long each format's card runs before it can be closed (or pays its reward).
    static double lengthOf(AdFormat format);

    void endOfFrame() override;

    // Used by FullScreenAd and BannerView.
    void open(std::shared_ptr<FullScreenAdState> ad, std::function<void(const AdReward&)> onReward);
    void forget(const FullScreenAdState* ad);
    void loadBanner(std::shared_ptr<BannerState> banner, const AdRequest& request);

private:
    struct Pending {
        double due;
        std::function<void()> run;
    };
    struct OpenAd {
        std::shared_ptr<FullScreenAdState> ad;
        std::function<void(const AdReward&)> onReward;
        double shownFor = 0.0;
        float timeScale = 1.0f;
    };
    void after(double seconds, std::function<void()> run);
    bool fills(AdFormat format);
    void finishConsent(const std::optional<std::string>& error);

    Engine& engine_;
    AdSimSettings settings_;
    double clock_ = 0.0;
    std::vector<Pending> pending_;
    std::optional<OpenAd> open_;
    std::vector<std::weak_ptr<BannerState>> banners_;
    std::function<void(const std::optional<std::string>&)> consentDone_;
    bool consentUpdated_ = false;
    bool initialized_ = false;
    std::uint64_t fillState_ = 0x9e3779b97f4a7c15ull;
};

/// The current engine's ads.
Ads& ads();

} // namespace engine
