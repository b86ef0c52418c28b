#include "app/autoplay/autoplay_player.h"

#include "game/core/game_managers.h"
#include "game/core/reference_manager.h"
#include "game/economy/currency_manager.h"
#include "game/economy/upgrade_button_profile.h"
#include "game/feedback/sound_handler.h"
#include "game/freeplay/player_shifting.h"
#include "game/presentation/ui_handler.h"
#include "game/variants/fight_area.h"
#include "platform/ads.h"
#include "platform/audio.h"
#include "platform/content.h"
#include "platform/ui.h"

#include <algorithm>
#include <cmath>

namespace {

// The steer that closes the gap to the target in about this long, so the spider settles
// without swinging past it (set for the runner's steering of 54 units a second at full steer: a
// slower response lets the plan count on reaching a meal it then passes a unit wide of).
constexpr float responseSeconds = 0.105f;
// Closer than this to the target the finger rests where it touched down.
constexpr float closeEnough = 0.05f;
// A rest at the track's end this long, with the run still going, means no finish will come.
constexpr double restSeconds = 1.0;
// How much better a new plan must score before a player of a set skill gives up the one it made.
constexpr float keepPlanScore = 0.1f;
// A tap that changed nothing is tried again after this long.
constexpr double retapSeconds = 5.0;
// A purchase whose button shows no new level by then did not go through.
constexpr double purchaseSeconds = 2.0;

const char* upgradeName(game::UpgradeType type) {
    for (const auto& [name, value] : enumInfo(type).values)
        if (value == static_cast<int>(type)) return name.c_str();
    return "None";
}

// A normal draw of standard deviation 1 (Box-Muller), from the player's own seeded source.
float normal(engine::RandomSource& random) {
    const float u = std::max(random.value(), 1e-7f), v = random.value();
    return std::sqrt(-2.0f * std::log(u)) * std::cos(6.2831853f * v);
}

const char* phaseName(int phase) {
    static const char* names[] = {"start-up", "home", "gameplay", "end-of-run", "free-play"};
    return names[phase];
}

} // namespace

AutoplayPlayer::AutoplayPlayer(int runs, std::uint32_t seed, Print print, bool freePlay)
    : runs_(runs), freePlay_(freePlay), print_(std::move(print)), random_(seed) {}

void AutoplayPlayer::setSkill(Skill skill) {
    skill_ = skill;
    view_.misreadBadges(skill.misreadChance(), static_cast<std::uint32_t>(random_.generator()()));
}

double AutoplayPlayer::reaction() { return skill_ ? skill_->reactionSeconds() : random_.range(0.3f, 0.8f); }

void AutoplayPlayer::beforeFrame(engine::Engine& engine) {
    const double now = engine.time().unscaledTime;
    if (phase_ != Phase::NoScreens && !screens_) leaveScene();
    if (!screens_) {
        screens_ = engine.findObjectOfType<game::UIHandler>();
        if (screens_) enterScene(engine);
    }
    if (now - lastProgressAt_ > stuckSeconds && stuck_.empty())
        stuck_ = fmt::format("autoplay: run {} made no progress for {:.0f} s on the {} screen", reported_ + 1,
                             stuckSeconds, phaseName(static_cast<int>(phase_)));
    if (answerAds(engine)) return;
    if (screens_ && !finished()) act(engine);
}

// A person reads the form or waits out the ad, then presses what shows: one of the form's two
// answers, or the card's close control once it appears.
bool AutoplayPlayer::answerAds(engine::Engine& engine) {
    const engine::Ads* ads = engine.findService<engine::Ads>();
    const bool form = ads && ads->consentFormShown();
    if (!form && !(ads && ads->openCard())) {
        adTapAt_.reset();
        return false;
    }
    const double now = engine.time().unscaledTime;
    if (!adTapAt_) {
        finger_.lift(engine.input());
        adTapAt_ = now + reaction();
    }
    if (now < *adTapAt_) return true;
    if (form && !consents_) consents_ = random_.range(0.0f, 1.0f) < 0.5f;
    const char* control = !form ? "CloseAd" : *consents_ ? "ConsentButton" : "DoNotConsentButton";
    if (tapIfShown(engine, control)) adTapAt_ = now + retapSeconds;
    return true;
}

void AutoplayPlayer::enterScene(engine::Engine& engine) {
    phase_ = Phase::Home;
    sceneSeenAt_ = lastProgressAt_ = engine.time().unscaledTime;
    nextActionAt_ = sceneSeenAt_ + reaction();
    const glm::vec2 screen = engine.input().screenSize();
    // A thumb rests near the middle of the lower screen, never on the same pixel twice.
    anchor_ = {screen.x * 0.5f + random_.range(-20.0f, 20.0f), screen.y * random_.range(0.55f, 0.7f)};
    wallet_ = engine.findObjectOfType<game::CurrencyManager>();
    shopped_ = false;
    walking_ = walked_ = false;
    buying_.reset();
    eatClip_ = hitClip_ = hazardClip_ = "";
    if (auto* sounds = engine.findObjectOfType<game::SoundHandler>()) {
        eatClip_ = sounds->EnemyEat().path();
        hitClip_ = sounds->HighLevel().path();
        hazardClip_ = sounds->Hurdle().path();
    }
}

void AutoplayPlayer::leaveScene() {
    if (phase_ == Phase::Ended || phase_ == Phase::FreePlay) {
        if (run_.outcome == RunOutcome::Fail) print_(fmt::format("fail: run {} by {}", run_.run, endedBy_));
        print_(run_.line());
        ++reported_;
    } else if (phase_ == Phase::Playing) {
        engine::Log::warning(fmt::format("autoplay: run {} left its scene before it ended; not counted", run_.run));
    }
    phase_ = Phase::NoScreens;
    finger_ = Finger{};
    restingSince_.reset();
}

void AutoplayPlayer::act(engine::Engine& engine) {
    engine::Input& input = engine.input();
    const double now = engine.time().unscaledTime;
    switch (phase_) {
    case Phase::NoScreens: break;
    case Phase::Home:
        if (now < nextActionAt_ || buying_) break;
        if (!shopped_) {
            shopped_ = true;
            if (shop(engine)) break;
        }
        if (gallery_.busy(
                engine, now, [&](const char* name) { return tapIfShown(engine, name); }, print_))
            break;
        if (tapIfShown(engine, "PlayButton")) nextActionAt_ = now + retapSeconds;
        break;
    case Phase::Playing:
        if (!fight(engine) && !powers_.throwIfDue(engine, finger_)) steer(engine);
        break;
    case Phase::FreePlay: roam(engine); break;
    case Phase::Ended:
        finger_.lift(input);
        if (now < nextActionAt_) break;
        if (freePlay_ && run_.outcome == RunOutcome::Complete && tapIfShown(engine, "FreePlayButton")) {
            phase_ = Phase::FreePlay; // a scene without the switch goes on as without free play
        } else if (run_.outcome == RunOutcome::TrackEnd) {
            engine.loadScene(engine.activeScene().buildIndex());
            nextActionAt_ = now + retapSeconds;
        } else if (tapIfShown(engine, "RetryButton") || tapIfShown(engine, "ClaimButton") ||
                   tapIfShown(engine, "NextButton")) {
            nextActionAt_ = now + retapSeconds;
        }
        break;
    }
}

void AutoplayPlayer::steer(engine::Engine& engine) {
    engine::Input& input = engine.input();
    if (!view_.look(engine)) {
        finger_.lift(input);
        return;
    }
    SpiderMotion motion = view_.motion();
    const float fullSteerSpeed = motion.lateralSpeed;
    motion.lateralSpeed *= Finger::maxSteer;
    const float horizon = skill_ ? skill_->lookAhead() : motion.forwardSpeed * lookAheadSeconds + 2.0f;
    view_.thingsAhead(things_, horizon, 4.0f);
    const float gap = (skill_ ? aim(engine, motion) : planner_.chooseTarget(motion, things_)) - motion.x;
    const float steer =
        std::abs(gap) < closeEnough || fullSteerSpeed <= 0 ? 0.0f : gap / (fullSteerSpeed * responseSeconds);
    finger_.hold(input, anchor_, steer);
}

// A person acts on what they saw a reaction time ago, and aims only so well: each glance picks a
// target with a sideways error, which the hand steers to once the reaction time has passed.
float AutoplayPlayer::aim(engine::Engine& engine, const SpiderMotion& motion) {
    const double now = engine.time().unscaledTime;
    if (!glance_ || now >= glance_->at) {
        if (glance_) aimedAt_ = glance_->target;
        const float low = std::min(motion.minX, motion.maxX), high = std::max(motion.minX, motion.maxX);
        // The hand acts on this glance a reaction time from now, the spider meanwhile carried on
        // and sliding toward the last aim: plan from there, or a crossing planned just in front of
        // a hazard starts too late and runs into it.
        const auto reaction = static_cast<float>(skill_->reactionSeconds());
        SpiderMotion then = motion;
        const float slide = motion.lateralSpeed * reaction;
        then.x += std::clamp(aimedAt_.value_or(motion.x) - motion.x, -slide, slide);
        for (TrackThing& thing : things_) thing.ahead -= motion.forwardSpeed * reaction;
        float plan = planner_.chooseTarget(then, things_);
        // A person keeps to the side they chose unless the new look shows a clearly better one:
        // a plan that changed with every glance would swing between two equal ways round.
        if (plan_ && planner_.score(then, things_, *plan_) >= planner_.score(then, things_, plan) - keepPlanScore)
            plan = *plan_;
        plan_ = plan;
        glance_ =
            Glance{now + skill_->reactionSeconds(), std::clamp(plan + skill_->aimError() * normal(random_), low, high)};
    }
    return aimedAt_.value_or(motion.x);
}

bool AutoplayPlayer::fight(engine::Engine& engine) {
    const game::FightArea* area = engine.findObjectOfType<game::FightArea>();
    if (!area || !area->canShoot) return false;
    const double now = engine.time().unscaledTime;
    if (finger_.down()) finger_.lift(engine.input());
    else if (now >= nextActionAt_) {
        finger_.tap(engine.input(), anchor_);
        nextActionAt_ = now + reaction();
    }
    return true;
}

void AutoplayPlayer::afterFrame(engine::Engine& engine) {
    if (!screens_) return;
    const double now = engine.time().unscaledTime;
    const double gameTime = engine.time().time;
    const game::GameState state = game::GameManagers::gameState;
    if (buying_) confirmPurchase(engine);
    if (phase_ == Phase::Home && state == game::GameState::Gameplay) {
        phase_ = Phase::Playing;
        run_ = RunReport{};
        run_.run = reported_ + 1;
        run_.growth = 1; // the first form, until the spider's badge shows another number
        if (engine.activeScene().buildIndex() != 1) run_.scene = engine.activeScene().name();
        startedAt_ = gameTime;
        lastProgressAt_ = now;
        glance_.reset();
        aimedAt_.reset();
        plan_.reset();
    }
    if (phase_ == Phase::Playing || phase_ == Phase::Ended) {
        // The payout on the complete panel adds to the run's coins until the scene goes.
        if (const game::CurrencyManager* wallet = wallet_.get()) run_.coins = wallet->CollectedCoins;
    }
    if (phase_ != Phase::Playing) return;
    listen(engine);
    run_.level = levelShown();
    if (auto shown = view_.spiderLevelShown()) run_.growth = *shown;
    if (state == game::GameState::Fail) {
        endedBy_ = failCause();
        endRun(RunOutcome::Fail, gameTime);
    } else if (state == game::GameState::Complete) endRun(RunOutcome::Complete, gameTime);
    else if (view_.atTrackEnd()) {
        if (!restingSince_) restingSince_ = gameTime;
        else if (gameTime - *restingSince_ >= restSeconds) endRun(RunOutcome::TrackEnd, *restingSince_);
    } else {
        restingSince_.reset();
    }
    if (phase_ == Phase::Ended) nextActionAt_ = now + reaction();
}

void AutoplayPlayer::roam(engine::Engine& engine) {
    const double now = engine.time().unscaledTime;
    const game::PlayerShifting* shifting = game::ReferenceManager::Instance()->playerShifting.get();
    if (!walked_ && !walking_) {
        if (!shifting || !shifting->startFreePlay) return; // the tap lands on the next frame
        walker_.begin(engine);
        walking_ = true;
    }
    if (walking_) {
        lastProgressAt_ = now;
        if (walker_.walk(engine, finger_, anchor_)) return;
        walking_ = false;
        walked_ = true;
        print_(walker_.report().line());
        nextActionAt_ = now + reaction();
    }
    if (now < nextActionAt_) return;
    if (tapIfShown(engine, "BeatenNext") || tapIfShown(engine, "FreePlayNext")) nextActionAt_ = now + retapSeconds;
}

void AutoplayPlayer::endRun(RunOutcome outcome, double at) {
    phase_ = Phase::Ended;
    run_.outcome = outcome;
    run_.seconds = at - startedAt_;
}

// Every eat plays the eat sound and every hit the strong-creature sound. The latter also marks
// the end-point creature that is too strong, which completes the level at once: that is no hit.
void AutoplayPlayer::listen(engine::Engine& engine) {
    auto* sound = engine.findService<engine::Audio>();
    engine::RecordingAudioDevice* heard = sound ? sound->recorder() : nullptr;
    if (!heard) return;
    int hits = 0;
    hazardHeard_ = false;
    for (const engine::AudioRequest& r : heard->requests()) {
        if (r.kind != engine::AudioRequestKind::OneShot || r.clip.empty()) continue;
        if (r.clip == eatClip_) ++run_.eaten;
        else if (r.clip == hitClip_) ++hits;
        else if (r.clip == hazardClip_) hazardHeard_ = true;
    }
    if (game::GameManagers::gameState != game::GameState::Complete) run_.hits += hits;
    heard->clear();
}

// A hazard that ends the run sounds in the step it strikes, next to the spider; the same sound
// marks a growth bar that ran out at the lowest level, after the hits that emptied it.
std::string AutoplayPlayer::failCause() const {
    constexpr float hazardReach = 3.0f; // track units around the spider where the strike came from
    if (const char* kind = hazardHeard_ ? view_.hazardNear(hazardReach) : nullptr) return kind;
    return run_.hits > 0 ? "creatures" : "other";
}

bool AutoplayPlayer::shop(engine::Engine& engine) {
    const game::UpgradeButtonProfile* cheapest = nullptr;
    int price = 0;
    for (const game::UpgradeButtonProfile* offer : engine.findObjectsOfType<game::UpgradeButtonProfile>()) {
        const engine::GameObject* buy = offer->upgradeButton.get();
        const engine::Text* label = offer->purchaseBtnText.get();
        const int shown = label ? TrackView::numberIn(label->text).value_or(-1) : -1; // no price: not for sale
        if (!buy || !buy->activeInHierarchy() || shown < 0 || !offer->levelText) continue;
        if (!cheapest || shown < price) cheapest = offer, price = shown;
    }
    if (!cheapest || !tapIfShown(engine, cheapest->upgradeButton.get())) return false;
    buying_ = Purchase{upgradeName(cheapest->upgradeType), price, cheapest->levelText, cheapest->levelText->text,
                       engine.time().unscaledTime};
    return true;
}

void AutoplayPlayer::confirmPurchase(engine::Engine& engine) {
    const double now = engine.time().unscaledTime;
    const engine::Text* level = buying_->level.get();
    if (level && level->text != buying_->levelBefore) {
        print_(fmt::format("buy: {} {}", buying_->type, buying_->price));
    } else if (now - buying_->at < purchaseSeconds) {
        return;
    } else {
        engine::Log::warning(
            fmt::format("autoplay: the {} upgrade for {} did not go through", buying_->type, buying_->price));
    }
    buying_.reset();
    nextActionAt_ = now + reaction();
}

bool AutoplayPlayer::tapIfShown(engine::Engine& engine, const char* name) {
    return tapIfShown(engine, engine.find(name));
}

bool AutoplayPlayer::tapIfShown(engine::Engine& engine, engine::GameObject* object) {
    if (!object || !object->activeInHierarchy()) return false;
    const engine::Button* button = object->getComponent<engine::Button>();
    if (button && !button->isInteractable()) return false;
    const std::optional<glm::vec2> at = engine::widgetScreenPoint(*object);
    if (!at) return false;
    finger_.tap(engine.input(), *at);
    lastProgressAt_ = engine.time().unscaledTime;
    return true;
}

// The level counter reads "Level 07".
int AutoplayPlayer::levelShown() const {
    const game::UIHandler* screens = screens_.get();
    const engine::Text* counter = screens ? screens->levelCounter.get() : nullptr;
    if (!counter) return run_.level;
    std::string_view text = counter->text;
    if (const std::size_t space = text.rfind(' '); space != std::string_view::npos) text.remove_prefix(space + 1);
    return TrackView::numberIn(text).value_or(run_.level);
}
