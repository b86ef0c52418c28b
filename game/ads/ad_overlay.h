#pragma once
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace game {

/// Draws what the ad network shows, over every scene: the consent form while it waits for an
/// answer, the full-screen house-ad card (its countdown, then its close control) and the banner
/// with its collapse control. Its buttons answer for the player.
class AdOverlay : public engine::Component {
public:
    engine::Ref<engine::GameObject> consentForm;
    engine::Ref<engine::GameObject> card;
    engine::Ref<engine::Text> cardTitle;
    engine::Ref<engine::Text> cardTimer;
    engine::Ref<engine::GameObject> closeButton;
    engine::Ref<engine::GameObject> banner;
    /// The banner's ad, hidden while the banner is collapsed.
    engine::Ref<engine::GameObject> bannerBody;
    engine::Ref<engine::Text> collapseLabel;

    /// The consent form's two answers.
    void Consent();
    void DoNotConsent();
    /// The card's close control and the card itself.
    void CloseAd();
    void ClickAd();
    /// The banner's collapse control and the banner itself.
    void CollapseBanner();
    void ClickBanner();

    void visitFields(engine::Fields& f) override;
    void onUpdate() override;

private:
    int timerShows_ = -1; ///< the whole seconds the timer text shows; -1 while no card is open
};

} // namespace game
