/*
 * Polls the ad network every frame and mirrors its answer into the scene: the consent form, the
 * full-screen card and the banner. Clicks go straight to the network and change nothing here, so
 * their effect appears at a later poll. The only state kept between frames is the whole second
 * last written to the card's timer.
 */
#include "game/ads/ad_overlay.h"

#include "platform/ads.h"

#include <cmath>
#include <fmt/format.h>

namespace game {

SPIDER_COMPONENT(AdOverlay);
SPIDER_CLICK_ACTION(AdOverlay, Consent);
SPIDER_CLICK_ACTION(AdOverlay, DoNotConsent);
SPIDER_CLICK_ACTION(AdOverlay, CloseAd);
SPIDER_CLICK_ACTION(AdOverlay, ClickAd);
SPIDER_CLICK_ACTION(AdOverlay, CollapseBanner);
SPIDER_CLICK_ACTION(AdOverlay, ClickBanner);

namespace {

// Touches the object only when its active state differs, and skips an empty reference, so a scene
// may leave out parts of the overlay.
void show(engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get(); o && o->activeSelf() != shown) o->setActive(shown);
}

void write(engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.get(); t && t->text != text) t->text = text;
}

const char* titleOf(const engine::OpenAdCard& card) {
    switch (card.format) {
    case engine::AdFormat::Rewarded: return card.house ? "HOUSE AD - REWARD" : "AD - REWARD";
    case engine::AdFormat::AppOpen: return "AD - WELCOME BACK";
    default: return card.house ? "HOUSE AD" : "AD";
    }
}

} // namespace

void AdOverlay::visitFields(engine::Fields& f) {
    f("consentForm", consentForm)("card", card)("cardTitle", cardTitle)("cardTimer", cardTimer);
    f("closeButton", closeButton)("banner", banner)("bannerBody", bannerBody)("collapseLabel", collapseLabel);
}

void AdOverlay::Consent() { engine::ads().answerConsent(true); }
void AdOverlay::DoNotConsent() { engine::ads().answerConsent(false); }
void AdOverlay::CloseAd() { engine::ads().closeCard(); }
void AdOverlay::ClickAd() { engine::ads().clickCard(); }
void AdOverlay::CollapseBanner() { engine::ads().toggleBannerCollapsed(); }
void AdOverlay::ClickBanner() { engine::ads().clickBanner(); }

// Objects and texts change only when what the network shows changes, so the interface lays out
// nothing, and nothing is allocated, in the frames between.
void AdOverlay::onUpdate() {
    engine::Ads& ads = engine::ads();
    show(consentForm, ads.consentFormShown());
    const std::optional<engine::OpenAdCard> open = ads.openCard();
    show(card, open.has_value());
    // Forgets the last second when the card closes. Otherwise a new card opening on that same
    // second would keep the old card's timer text, perhaps with the wrong wording.
    if (!open) timerShows_ = -1;
    if (open) {
        write(cardTitle, titleOf(*open));
        // Rounds up, so 4.2 seconds left reads 5, and 0 comes only when no time is left; the
        // closing text therefore never shows early.
        const int seconds = static_cast<int>(std::ceil(open->secondsLeft));
        if (seconds != timerShows_) {
            timerShows_ = seconds;
            const bool rewarded = open->format == engine::AdFormat::Rewarded;
            if (seconds > 0) write(cardTimer, fmt::format("{} {}", rewarded ? "Reward in" : "Ad ends in", seconds));
            else write(cardTimer, rewarded ? "Reward earned" : "Thanks for watching");
        }
        show(closeButton, open->closable);
    }
    const std::optional<engine::ShownBanner> shown = ads.shownBanner();
    // An open card hides the banner even while the network still reports one; it returns once the
    // card closes.
    show(banner, shown && !open);
    if (shown) {
        show(bannerBody, !shown->collapsed);
        // A banner that cannot collapse gets an empty label; otherwise the label shows "AD ^"
        // while collapsed and "v" while expanded.
        write(collapseLabel, !shown->collapsible ? "" : shown->collapsed ? "AD ^" : "v");
    }
}

} // namespace game
