#include "game/economy/currency_manager.h"

#include "game/core/database.h"
#include "game/core/game_managers.h"
#include "game/economy/icons_animator.h"
#include "game/economy/progression_system.h"
#include "game/feedback/sound_handler.h"
#include "game/feedback/vibration_manager.h"

#include <fmt/format.h>

#include <charconv>
#include <string_view>

namespace game {

SPIDER_COMPONENT(CurrencyManager);

namespace {
constexpr const char* kSavedCoins = "savedcoins";
constexpr const char* kInitialCash = "InitialCash";

// The counter's scene text seeds a new player; anything but a plain integer seeds 0.
int parsePlainInt(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end ? value : 0;
}
} // namespace

void CurrencyManager::visitFields(engine::Fields& f) {
    f("coinText", coinText)("coinTextAnim", coinTextAnim)("collectCoinText", collectCoinText);
    f("orignalColor", originalColor)("sceneHandler", sceneHandler);
}

int CurrencyManager::SavedCoins() { return engine::prefs().getInt(kSavedCoins); }
void CurrencyManager::SetSavedCoins(int value) { engine::prefs().setInt(kSavedCoins, value); }
int CurrencyManager::InitialCash() { return engine::prefs().getInt(kInitialCash); }
void CurrencyManager::SetInitialCash(int value) { engine::prefs().setInt(kInitialCash, value); }

void CurrencyManager::onCreate() {
    SingletonLocal<CurrencyManager>::onCreate();
    CheckPreviousCoins();
    ProgressionSystem::OnProgressionComplete.add(this, [this] { UpdateSceneStatus(); });
    GameManagers::onLevelComplete.add(this, [this] {
        SaveCoins();
        UpdateCollectCoinText();
    });
    GameManagers::onLevelFail.add(this, [this] { SaveCoins(); });
}

void CurrencyManager::CheckPreviousCoins() {
    if (SavedCoins() != 0 || InitialCash() != 0) {
        Coins = SavedCoins();
        UpdateText(Coins);
        return;
    }
    // One transaction: the seeded mark alone would leave a new player with no coins for good.
    engine::Prefs::Batch seed(engine::prefs());
    Coins = parsePlainInt(coinText->text);
    SetInitialCash(1);
    SetSavedCoins(Coins);
}

// Credits live in memory until something saves them: the run's outcome (saved with the level by
// the hub), the bonus claim, the wallet's end, a payment, or the app going to the background or
// quitting (a phone may end a paused app without warning).
void CurrencyManager::onDestroy() { SaveCoins(); }
void CurrencyManager::onApplicationPause(bool paused) {
    if (paused) SaveCoins();
}
void CurrencyManager::onApplicationQuit() { SaveCoins(); }

void CurrencyManager::SaveCoins() { SetSavedCoins(Coins); }

std::string CurrencyManager::FormatCoins(int amount) {
    if (amount >= 1000) return fmt::format("{:.2f}K", static_cast<float>(amount) / 1000.0f);
    return std::to_string(amount);
}

void CurrencyManager::UpdateText(int amount) { coinText->text = FormatCoins(amount); }

// A counter animation that ends in a completion action (deactivate, destroy) is not replayed.
void CurrencyManager::Pulse() {
    engine::TweenAnimation* anim = coinTextAnim.get();
    if (anim && !anim->hasCompletionAction()) anim->restart();
}

void CurrencyManager::CollectCoin(int value, bool saveCurrentCoins) {
    Coins = addCapped(Coins, value);
    if (saveCurrentCoins) CollectedCoins = addCapped(CollectedCoins, value);
    Pulse();
    UpdateText(Coins);
}

void CurrencyManager::TestAddCash(int amount) { CollectCoin(amount, true); }

void CurrencyManager::DeductCoins(int price) {
    Coins = addCapped(Coins, -static_cast<std::int64_t>(price));
    UpdateText(Coins);
    Pulse();
    SaveCoins();
    coinText->color = engine::Color{1, 0, 0, 1};
    startRoutine(ResetTextColor(), "ResetTextColor");
}

engine::Routine CurrencyManager::ResetTextColor() {
    co_await engine::waitSeconds(0.15f);
    coinText->color = originalColor;
    stopRoutine("ResetTextColor");
}

void CurrencyManager::UpdateCollectCoinText() {
    engine::Log::info(fmt::format("Collected Coin{}", CollectedCoins));
    if (engine::Text* label = collectCoinText.get()) label->text = std::to_string(CollectedCoins);
}

void CurrencyManager::AddBonusCoins(int animateCount, int totalCash) {
    CollectCoin(totalCash, true);
    SaveCoins();                                 // the bonus is the player's from the claim on
    startRoutine(PayOut(animateCount), "Delay"); // the routine's name in log lines stays as it was
    SoundHandler& sound = *SoundHandler::Instance();
    sound.PlayOneShot(sound.CoinCollection(), 1.0f);
    VibrationManager::Instance()->LightVibrate();
}

// The icons are decoration: a scene without the fly effect still pays out and moves on.
engine::Routine CurrencyManager::PayOut(int spawnCount) {
    for (int i = 0; i < spawnCount; ++i) {
        if (IconsAnimator* fly = IconsAnimator::Instance().get()) fly->SpawnGemsToUI(GameEconomyItems::Coin);
        co_await engine::waitSeconds(0.02f);
    }
    co_await engine::waitSeconds(3.0f);
    RestartScene();
    SoundHandler& sound = *SoundHandler::Instance();
    sound.PlayOneShot(sound.CoinCollection(), 0.7f);
}

void CurrencyManager::RestartScene() {
    engine::killAllTweens();
    sceneHandler->ReloadSceneThroughIndex(updateScene ? 2 : 1);
}

} // namespace game
