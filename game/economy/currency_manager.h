#pragma once
#include "game/core/scene_handler.h"
#include "game/core/singleton_local.h"
#include "platform/content.h"
#include "platform/tween.h"
#include "platform/ui.h"

#include <string>

namespace game {

/// The coin wallet, one per scene: seeds a new player's balance from the counter's scene text,
/// loads and saves the balance ("savedcoins"), counts the coins of this run, lets shops check and
/// deduct prices, formats the counter ("1.50K") and runs the end-of-level payout that reloads the
/// scene. The balance is saved when a price is paid, when the app is paused or quits and when the
/// wallet is destroyed.
class CurrencyManager : public SingletonLocal<CurrencyManager> {
public:
    /// The balance shown on the counter.
    int Coins = 0;
    /// Coins gained in this scene's run.
    int CollectedCoins = 0;
    engine::Ref<engine::Text> coinText;
    engine::Ref<engine::TweenAnimation> coinTextAnim;
    engine::Ref<engine::Text> collectCoinText;
    engine::Color originalColor;
    engine::Ref<SceneHandler> sceneHandler;
    /// Set when the skin progression completed in this scene: the restart loads build index 2.
    bool updateScene = false;

    /// The saved balance ("savedcoins"); read from the store on every call.
    static int SavedCoins();
    static void SetSavedCoins(int value);
    /// 1 once the starting balance was seeded ("InitialCash").
    static int InitialCash();
    static void SetInitialCash(int value);

    /// True when Coins >= amount. No side effect.
    bool CanDoTransaction(int amount) const { return Coins >= amount; }
    /// Pays price without a check, saves the balance and flashes the counter red for 0.15 s.
    void DeductCoins(int price);
    /// Adds value to the balance (and, when saveCurrentCoins, to this run's coins); not saved yet.
    void CollectCoin(int value, bool saveCurrentCoins = true);
    int GetCollectedCoins() const { return CollectedCoins; }
    /// Writes Coins to "savedcoins".
    void SaveCoins();
    /// Credits totalCash, flies animateCount coin icons to the counter 0.02 s apart, then after
    /// 3 s kills every tween and loads the next scene.
    void AddBonusCoins(int animateCount, int totalCash);
    /// Developer shortcut: CollectCoin(amount).
    void TestAddCash(int amount);
    /// Shows amount on the counter: "1.50K" from 1000 up, the plain integer below.
    void UpdateText(int amount);
    /// The counter text of an amount, as UpdateText writes it.
    static std::string FormatCoins(int amount);
    /// Kills every tween and loads build index 2 after a completed skin progression, else 1.
    void RestartScene();
    void UpdateSceneStatus() { updateScene = true; }

    void visitFields(engine::Fields& f) override;
    void onCreate() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

private:
    void CheckPreviousCoins();
    void UpdateCollectCoinText();
    void Pulse();
    engine::Routine ResetTextColor();
    engine::Routine PayOut(int spawnCount);
};

} // namespace game
