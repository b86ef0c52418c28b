/*
 * Turns game events into screens. The handlers registered in onCreate each end in ActivatePanel:
 * home and gameplay switch at once, while complete, fail and free play start a routine that waits
 * first. TapToPlay sits at the other end and only asks for a state change, leaving the panels to
 * the event handlers. What belongs to no event, such as the tutorial hand, the first banner and
 * the saved settings, is dealt with in onStart.
 */
#include "game/presentation/ui_handler.h"

#include "game/ads/ad_manager.h"
#include "game/core/database.h"
#include "game/core/game_managers.h"
#include "game/economy/currency_manager.h"
#include "game/feedback/sound_handler.h"
#include "game/feedback/vibration_manager.h"
#include "game/presentation/player_settings.h"

#include <fmt/format.h>

namespace game {

SPIDER_COMPONENT(UIHandler);
SPIDER_CLICK_ACTION(UIHandler, TapToPlay);
SPIDER_CLICK_ACTION(UIHandler, DisableHand);

void UIHandler::visitFields(engine::Fields& f) {
    // Two keys are spelled differently from their members: "gamplayPanel" fills gameplayPanel and
    // "competePanel" fills completePanel. Content that uses these keys depends on the exact
    // spelling.
    f("Gamemode", Gamemode)("homePanel", homePanel)("gamplayPanel", gameplayPanel)("competePanel", completePanel);
    f("levelFailPanel", levelFailPanel)("freePlayPanel", freePlayPanel)("progressionPanel", progressionPanel);
    f("outAnimation", outAnimation)("inAnimation", inAnimation)("levelCounter", levelCounter);
    f("progressionBar", progressionBar)("barSprite", barSprite)("delaySpeed", delaySpeed)("hand", hand);
    f("delay", delay)("haveProgressionSystem", haveProgressionSystem);
}

int UIHandler::TutorialPlayed() { return engine::prefs().getInt("TutorialPlayed"); }
void UIHandler::SetTutorialPlayed(int value) { engine::prefs().setInt("TutorialPlayed", value); }

void UIHandler::onCreate() {
    GameManagers::onLevelComplete.add(this, [this] { OnLevelComplete(); });
    GameManagers::onGameplay.add(this, [this] { Gameplay(); });
    GameManagers::onLevelFail.add(this, [this] { LevelFail(); });
    GameManagers::onHome.add(this, [this] { Home(); });
    GameManagers::onFreePlay.add(this, [this] { FreePlay(); });
}

// The tutorial hand shows once per installation: at the first scene where the player owns 30
// coins. A scene without a wallet has no coins to count.
void UIHandler::onStart() {
    CurrencyManager* wallet = engine::findObjectOfType<CurrencyManager>();
    if (wallet && wallet->Coins >= 30 && TutorialPlayed() == 0) {
        // Saved before the hand is looked up, so the one showing counts as used even where no hand
        // is bound.
        SetTutorialPlayed(1);
        if (engine::GameObject* h = hand.get()) h->setActive(true);
    }
    if (ADManager* ads = ADManager::Instance().get()) ads->LoadAdMobBannerSmallCollisble();
    // Every scene with a screen flow plays under the player's saved settings, with or without the
    // settings panel.
    PlayerSettings::Apply();
}

// Switches no panel itself; Gameplay does that when onGameplay is raised.
void UIHandler::TapToPlay() { GameManagers::changeGameState(GameState::Gameplay); }

void UIHandler::DisableHand() {
    if (engine::GameObject* h = hand.get()) h->setActive(false);
}

// Each call sets all five panels, so an argument left at its false default hides that panel. The
// arguments go by position, and their order differs from the order in which the panels are set
// below. An unbound panel is skipped, and progressionPanel is not touched here.
void UIHandler::ActivatePanel(bool freeplay, bool gameplay, bool home, bool complete, bool fail) {
    auto show = [](engine::Ref<engine::GameObject>& panel, bool on) {
        if (engine::GameObject* p = panel.get()) p->setActive(on);
    };
    show(gameplayPanel, gameplay);
    show(homePanel, home);
    show(completePanel, complete);
    show(levelFailPanel, fail);
    show(freePlayPanel, freeplay);
}

void UIHandler::Home() { ActivatePanel(false, false, true); }

void UIHandler::Gameplay() {
    // Saved levels count from 0 and the display from 1: a saved 0 shows "Level 01", a saved 11
    // "Level 12".
    levelNo = Database::GetLevel(Database::GetScene()) + 1;
    if (engine::Text* counter = levelCounter.get()) counter->text = fmt::format("Level {:02}", levelNo);
    ActivatePanel(false, true);
}

// The event callbacks return at once; the waiting happens in the routines they start.
void UIHandler::OnLevelComplete() { startRoutine(CompleteSequence()); }
void UIHandler::LevelFail() { startRoutine(FailSequence()); }
void UIHandler::FreePlay() { startRoutine(FreePlaySequence()); }

engine::Routine UIHandler::CompleteSequence() {
    co_await engine::waitSeconds(1.0f);
    // The interstitial is asked for before the panel is switched on, and the banner after it.
    // Without an ad manager both are skipped and the panel still appears.
    if (ADManager* ads = ADManager::Instance().get()) ads->ShowAdMOBINTERRIAL();
    ActivatePanel(false, false, false, true);
    if (ADManager* ads = ADManager::Instance().get()) ads->LoadAdMobBannerSmallCollisble();
    VibrationManager::Instance()->MediumVibrate();
    SoundHandler::Instance()->PlayOneShot(SoundHandler::Instance()->GameComplete(), 1.0f);
    VibrationManager::Instance()->MediumVibrate();
}

engine::Routine UIHandler::FailSequence() {
    co_await engine::waitSeconds(1.0f);
    if (ADManager* ads = ADManager::Instance().get()) ads->ShowAdMOBINTERRIAL();
    ActivatePanel(false, false, false, false, true);
    if (ADManager* ads = ADManager::Instance().get()) ads->LoadAdMobBannerSmallCollisble();
    VibrationManager::Instance()->MediumVibrate();
    SoundHandler::Instance()->PlayOneShot(SoundHandler::Instance()->GameFail(), 1.0f);
}

engine::Routine UIHandler::FreePlaySequence() {
    co_await engine::waitSeconds(1.0f);
    // Comes on top of the fixed second: with a delay of 0.5 the panel appears after about 1.5
    // seconds.
    co_await engine::waitSeconds(delay);
    ActivatePanel(true);
    VibrationManager::Instance()->MediumVibrate();
    SoundHandler::Instance()->PlayOneShot(SoundHandler::Instance()->GameFail(), 1.0f);
}

} // namespace game
