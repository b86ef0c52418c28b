/*
 * Simulates an ad network with a queue of delayed actions and at most one open full-screen card.
 * Consent, start-up and loads go through after(), which gives each a due time on clock_;
 * endOfFrame() advances that clock and runs what is due. open() stops the scene and keeps the
 * previous time scale in open_, and closeCard() or forget() puts it back. Ads and banners live in
 * shared states whose ownerGone flag is tested before their owner is called from the queue. A load
 * succeeds only after initialize() has completed.
 */
#include "platform/ads/ads.h"

#include "ad_states.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {

namespace {

// These numbers are kept in the preferences, so changing them would alter the meaning of choices
// already saved; the 0 written by resetConsent() counts as no choice.
constexpr int consentGiven = 1;
constexpr int consentRefused = 2;
// What a network ad pays the game per event, in micros of the currency.
constexpr std::int64_t paidMicros = 1000;
constexpr const char* currency = "USD";

// A callback that throws is reported and the simulator carries on, as every engine callback does.
template <class F>
void deliver(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::error(fmt::format("Ads: a callback failed: {}", e.what()));
    }
}

} // namespace

// Indexed by enumerator value, so the names must keep the order of ConsentStatus.
const char* consentStatusName(ConsentStatus status) {
    static const char* names[] = {"Unknown", "NotRequired", "Required", "Obtained"};
    return names[static_cast<int>(status)];
}

// The engine's seed is mixed into the draw state, so the same seed and the same sequence of draws
// give the same fills.
Ads::Ads(Engine& engine) : engine_(engine), fillState_(0x9e3779b97f4a7c15ull ^ engine.settings().seed) {}

Ads::~Ads() = default;

Ads& ads() { return current().service<Ads>(); }

// Actions already queued read the new switches when they run, but keep the due times they were
// given.
void Ads::configure(const AdSimSettings& settings) { settings_ = settings; }

double Ads::lengthOf(AdFormat format) {
    switch (format) {
    case AdFormat::Rewarded: return 5.0;
    case AdFormat::Interstitial:
    case AdFormat::AppOpen: return 3.0;
    case AdFormat::Banner: break;
    }
    return 0.0;
}

// Consent ------------------------------------------------------------------------------------

ConsentStatus Ads::consentStatus() const {
    // A saved choice counts even before the first update; without one the status is Unknown until
    // gatherConsent() has run its update, then Required.
    const int choice = engine_.prefs().getInt(consentKey);
    if (choice == consentGiven || choice == consentRefused) return ConsentStatus::Obtained;
    return consentUpdated_ ? ConsentStatus::Required : ConsentStatus::Unknown;
}

bool Ads::canRequestAds() const { return settings_.adsAllowed && engine_.prefs().getInt(consentKey) == consentGiven; }

// After the latency, an error is passed straight on, a saved choice completes at once, Ask parks
// the callback for answerConsent(), and Granted or Denied is saved as if the player had answered.
void Ads::gatherConsent(std::function<void(const std::optional<std::string>&)> done) {
    after(settings_.latencySeconds, [this, done = std::move(done)]() mutable {
        consentUpdated_ = true;
        if (settings_.consentError) return done(settings_.consentError);
        const int choice = engine_.prefs().getInt(consentKey);
        if (choice == consentGiven || choice == consentRefused || settings_.consent == ConsentAnswer::Ask) {
            consentDone_ = std::move(done);
            // A saved choice needs no form.
            if (choice == consentGiven || choice == consentRefused) finishConsent(std::nullopt);
            return;
        }
        engine_.prefs().setInt(consentKey, settings_.consent == ConsentAnswer::Granted ? consentGiven : consentRefused);
        done(std::nullopt);
    });
}

void Ads::resetConsent() {
    engine_.prefs().setInt(consentKey, 0);
    consentUpdated_ = false;
}

void Ads::answerConsent(bool consent) {
    // An answer with no form waiting is dropped, so a second tap cannot overwrite the saved
    // choice.
    if (!consentDone_) return;
    engine_.prefs().setInt(consentKey, consent ? consentGiven : consentRefused);
    finishConsent(std::nullopt);
}

void Ads::finishConsent(const std::optional<std::string>& error) {
    // The member is cleared before the call, so consentFormShown() is already false inside the
    // callback.
    auto done = std::move(consentDone_);
    consentDone_ = nullptr;
    done(error);
}

// The network ---------------------------------------------------------------------------------

void Ads::initialize(std::function<void(bool)> done) {
    // A load requested after this call with the same latency falls due behind it, so it finds
    // initialized_ already set.
    after(settings_.latencySeconds, [this, done = std::move(done)] {
        initialized_ = !settings_.failInitialize;
        done(initialized_);
    });
}

// A splitmix step: the simulator's own draws, so fill rates below 1 leave the game's random
// source alone.
bool Ads::fills(AdFormat format) {
    // Chances of 1 and 0 return before any draw and leave fillState_ unchanged.
    const double chance = settings_.fillOf(format);
    if (chance >= 1.0) return true;
    if (chance <= 0.0) return false;
    std::uint64_t z = (fillState_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    // The top 53 bits divided by 2 to the 53rd give a number from 0 up to, but not including, 1; a
    // chance of 0.25 fills about one load in four.
    return static_cast<double>(z >> 11) / 9007199254740992.0 < chance;
}

void Ads::load(AdFormat format, const std::string& unitId, const AdRequest&, LoadDone done) {
    after(settings_.latencySeconds, [this, format, unitId, done = std::move(done)] {
        // The switches are tested when the load falls due, and a fill is drawn only if neither
        // earlier test has failed it.
        if (!initialized_) return done(nullptr, "The ad network is not started.");
        if (settings_.failsLoad(format)) return done(nullptr, "Simulated load failure (fail_load).");
        if (!fills(format)) return done(nullptr, "Request Error: No fill.");
        auto state = std::make_shared<FullScreenAdState>();
        state->format = format;
        state->response = fmt::format("house ad for unit {}", unitId);
        // Ownership passes to the callback; an ad it does not keep is destroyed when the call
        // ends.
        done(std::make_unique<FullScreenAd>(std::move(state)), std::nullopt);
    });
}

std::unique_ptr<BannerView> Ads::createBanner(const std::string& unitId, BannerSize size, BannerPosition position) {
    auto state = std::make_shared<BannerState>();
    state->unitId = unitId;
    state->size = size;
    state->position = position;
    // The list holds weak pointers and keeps no banner alive, so expired entries are swept out
    // whenever a new one is added.
    std::erase_if(banners_, [](const std::weak_ptr<BannerState>& b) { return b.expired(); });
    banners_.push_back(state);
    return std::make_unique<BannerView>(std::move(state));
}

void Ads::loadBanner(std::shared_ptr<BannerState> banner, const AdRequest& request) {
    banner->collapsible = request.extras.contains("collapsible");
    // A weak pointer keeps the wait from prolonging the banner's life; if the banner is gone by
    // then, neither callback runs.
    after(settings_.latencySeconds, [this, weak = std::weak_ptr<BannerState>(banner)] {
        const std::shared_ptr<BannerState> b = weak.lock();
        if (!b || b->ownerGone) return;
        const char* failure = !initialized_                           ? "The ad network is not started."
                              : settings_.failsLoad(AdFormat::Banner) ? "Simulated load failure (fail_load)."
                              : !fills(AdFormat::Banner)              ? "Request Error: No fill."
                                                                      : nullptr;
        // A failed reload leaves loaded as it was, so a banner already on screen stays there.
        if (failure) {
            if (b->events.loadFailed) b->events.loadFailed(failure);
            return;
        }
        b->loaded = true;
        b->collapsed = false;
        b->response = fmt::format("house banner for unit {}", b->unitId);
        if (b->events.loaded) b->events.loaded();
        // The loaded callback may have changed the state, so it is read afresh; a hidden banner
        // gets no impression or payment here.
        if (b->ownerGone || !b->visible) return;
        if (b->events.impression) b->events.impression();
        if (b->events.paid) b->events.paid(paidMicros, currency);
    });
}

// open() applies its refusals to house ads too, so failedToOpen can still follow.
void Ads::showHouseAd(AdFormat format, AdEvents events, std::function<void(const AdReward&)> onReward) {
    auto state = std::make_shared<FullScreenAdState>();
    state->format = format;
    state->house = true;
    state->response = "house ad";
    state->events = std::move(events);
    open(std::move(state), std::move(onReward));
}

// Showing -------------------------------------------------------------------------------------

void Ads::open(std::shared_ptr<FullScreenAdState> ad, std::function<void(const AdReward&)> onReward) {
    // The first reason that applies is reported. A refusal does not set shown, so an ad turned
    // away because another was open can be tried again.
    const char* refusal = ad->shown                         ? "The ad has already been shown."
                          : open_                           ? "Another ad is open."
                          : settings_.failsShow(ad->format) ? "Simulated show failure (fail_show)."
                                                            : nullptr;
    if (refusal) {
        // Even with no delay the report goes through the queue, so failedToOpen never runs inside
        // the call that tried to open the ad.
        after(0.0, [ad, refusal] {
            if (!ad->ownerGone && ad->events.failedToOpen) ad->events.failedToOpen(refusal);
        });
        return;
    }
    ad->shown = true;
    // The time scale is saved before it is zeroed: a scene running at 0.5 returns to 0.5, not to
    // 1.
    open_ = OpenAd{ad, std::move(onReward), 0.0, engine_.time().timeScale};
    engine_.time().timeScale = 0.0f;
    engine_.notifyPause(true);
    if (ad->events.opened) ad->events.opened();
    if (ad->events.impression) ad->events.impression();
    if (!ad->house && ad->events.paid) ad->events.paid(paidMicros, currency);
}

std::optional<OpenAdCard> Ads::openCard() const {
    if (!open_) return std::nullopt;
    const AdFormat format = open_->ad->format;
    // shownFor can pass the length, so the rest is held at 0: 3.2 seconds into a 3-second
    // interstitial leaves 0, and the card is closable.
    const double left = std::max(0.0, lengthOf(format) - open_->shownFor);
    return OpenAdCard{format, open_->ad->house, left, left <= 0.0 || settings_.closesEarly(format)};
}

// The scene resumes before the owner hears of the close, as an app coming back to the front would.
void Ads::closeCard() {
    const std::optional<OpenAdCard> card = openCard();
    if (!card || !card->closable) return;
    // The ad is moved out and open_ cleared before the callbacks run, so a callback can open the
    // next ad at once.
    OpenAd closing = std::move(*open_);
    open_.reset();
    engine_.time().timeScale = closing.timeScale;
    engine_.notifyPause(false);
    const std::shared_ptr<FullScreenAdState>& ad = closing.ad;
    if (ad->ownerGone) return;
    // Being closable is not enough for the reward: with close_early, a rewarded card closed after
    // 2 of its 5 seconds pays nothing.
    if (ad->format == AdFormat::Rewarded && card->secondsLeft <= 0.0 && closing.onReward)
        deliver([&] { closing.onReward(AdReward{1.0, ad->house ? "house" : "Reward"}); });
    // The reward callback may have dropped the ad, so ownerGone is tested again.
    if (!ad->ownerGone && ad->events.closed) deliver([&] { ad->events.closed(); });
}

void Ads::clickCard() {
    if (open_ && !open_->ad->ownerGone && open_->ad->events.clicked) open_->ad->events.clicked();
}

// Giving up an ad that is not the open one changes nothing, so another ad's card stays up.
void Ads::forget(const FullScreenAdState* ad) {
    if (!open_ || open_->ad.get() != ad) return;
    engine_.time().timeScale = open_->timeScale;
    open_.reset();
}

std::optional<ShownBanner> Ads::shownBanner() const {
    // The oldest banner that is owned, visible and loaded wins; toggleBannerCollapsed() and
    // clickBanner() use the same test and so act on the banner returned here.
    for (const std::weak_ptr<BannerState>& weak : banners_)
        if (const std::shared_ptr<BannerState> b = weak.lock(); b && !b->ownerGone && b->visible && b->loaded)
            return ShownBanner{b->size, b->position, b->collapsible, b->collapsed};
    return std::nullopt;
}

void Ads::toggleBannerCollapsed() {
    for (const std::weak_ptr<BannerState>& weak : banners_)
        if (const std::shared_ptr<BannerState> b = weak.lock(); b && !b->ownerGone && b->visible && b->loaded) {
            if (b->collapsible) b->collapsed = !b->collapsed;
            return;
        }
}

void Ads::clickBanner() {
    for (const std::weak_ptr<BannerState>& weak : banners_)
        if (const std::shared_ptr<BannerState> b = weak.lock(); b && !b->ownerGone && b->visible && b->loaded) {
            if (b->events.clicked) b->events.clicked();
            return;
        }
}

// Time ----------------------------------------------------------------------------------------

void Ads::after(double seconds, std::function<void()> run) { pending_.push_back({clock_ + seconds, std::move(run)}); }

// What falls due runs in the order it was asked for; what it asks for in turn waits for a later frame.
void Ads::endOfFrame() {
    // Unscaled time is needed because an open card sets the time scale to 0, which would otherwise
    // stop its own countdown.
    const double dt = engine_.time().unscaledDeltaTime;
    clock_ += dt;
    if (open_) open_->shownFor += dt;
    // Due actions are moved out before any runs, because an action may call after() and growing
    // pending_ would invalidate the iterator.
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        // The small tolerance keeps rounding in the summed clock from pushing an action into the
        // next frame.
        if (it->due <= clock_ + 1e-9) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (Pending& p : due) deliver(p.run);
}

} // namespace engine
