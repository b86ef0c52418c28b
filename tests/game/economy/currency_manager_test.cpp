/*
 * Checks the coin wallet from the seeding of a new player to the payout that ends a level, and the
 * icons that fly to its counter. SetUp writes the assets that stay the same; load() writes the
 * level scene around a counter text and fetches the wallet. The tests then credit, charge or
 * change the game state, and read back the wallet's fields, the counter and the saved preferences.
 * Saved values must be written before load(), because the wallet reads them as the scene starts.
 */
#include "game/core/game_managers.h"
#include "game/economy/currency_manager.h"
#include "game/economy/icons_animator.h"
#include "platform/audio.h"
#include "platform/content.h"
#include "platform/haptics.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/synth_wav.h"

#include <fmt/format.h>

using namespace game;

namespace {

// Stands in the coin icon: notes the real time of every spawn (pooled icons are re-enabled).
class SpawnClock : public engine::Component {
public:
    // Static because the engine creates the component from the template, out of the test's reach.
    // The list outlives an engine reset, so a test that counts spawns over several engines must
    // clear it.
    static inline std::vector<double> spawns;
    void onEnable() override { spawns.push_back(engine::time().unscaledTime); }
};
SPIDER_COMPONENT(SpawnClock);

// A level scene with the wallet, its counter, the scene router and the fly effect; build index 1
// and 2 are the scenes a payout can load.
class CurrencyManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SpawnClock::spawns.clear();
        assets.write("build.json", R"({"scenes": [{"index": 0, "name": "Level", "file": "level"},
          {"index": 1, "name": "Next", "file": "empty"}, {"index": 2, "name": "Special", "file": "empty"}]})");
        assets.write("empty.json", R"({"objects": []})");
        writeTestWav(assets, "sounds/CoinCollection", 0.1);
        assets.write("templates/coin.json",
                     R"({"name": "CoinIcon", "components": [{"type": "Image"}, {"type": "SpawnClock"}]})");
    }
    // The text is pasted into the JSON as it is, so it must not hold quotes or backslashes;
    // doubled braces are fmt's escape for single ones. The wallet pointer belongs to this scene
    // and is stale after an engine reset or another scene load.
    void load(const std::string& counterText = "100") {
        assets.write("level.json", fmt::format(R"({{"objects": [
          {{"name": "GameManagers", "components": [{{"type": "GameManagers"}}]}},
          {{"name": "SceneHandler", "components": [{{"type": "SceneHandler"}}]}},
          {{"name": "Haptics", "components": [{{"type": "ViberationManager"}}]}},
          {{"name": "Sound", "components": [{{"type": "SoundHandler", "effectSource": "Sound/Effect",
            "coinCollectionClip": "sounds/CoinCollection"}}],
           "children": [{{"name": "Effect", "components": [{{"type": "AudioSource", "playOnAwake": false}}]}}]}},
          {{"name": "Wallet", "components": [{{"type": "CurrencyManager", "coinText": "Canvas/CoinText",
            "coinTextAnim": "Canvas/CoinText", "collectCoinText": "Canvas/Collected", "orignalColor": "#ffd54f",
            "sceneHandler": "SceneHandler"}}]}},
          {{"name": "Canvas", "components": [{{"type": "Canvas"}}, {{"type": "IconsAnimator", "coinIcon": "templates/coin",
            "coinIconRef": "Canvas/CoinIcon", "MainspawnPos": "Canvas/Spawn", "parentCanvasPanel": "Canvas/Flying"}}],
           "children": [
            {{"name": "CoinText", "components": [{{"type": "Text", "text": "{}", "color": "#ffd54f"}},
              {{"type": "TweenAnimation", "animationType": "UniformScale", "endValue": [1.2, 0, 0], "duration": 0.1,
                "autoplay": false}}]}},
            {{"name": "CoinIcon", "components": [{{"type": "RectTransform", "anchoredPosition": [400, -900]}}]}},
            {{"name": "Spawn", "components": [{{"type": "RectTransform"}}]}},
            {{"name": "Flying", "components": [{{"type": "RectTransform"}}]}},
            {{"name": "Collected", "components": [{{"type": "Text", "text": "0"}}]}}]}}]}})",
                                               counterText));
        engine().loadScene(0);
        frames(1);
        wallet = CurrencyManager::Instance();
    }
    std::string counter() const { return wallet->coinText->text; }
    int pref(const char* key) const { return engine_->prefs().getInt(key); }
    /// Runs frames until the active scene is the given build index or seconds pass; the seconds it took.
    double untilScene(int index, double seconds) {
        // Returns 0 if the scene is already active. A timeout does not fail here, it just returns
        // about the given seconds, so the caller must check the build index too.
        const double from = engine().time().time;
        while (engine().activeScene().buildIndex() != index && engine().time().time - from < seconds) frames(1);
        return engine().time().time - from;
    }

    CurrencyManager* wallet = nullptr;
};

TEST_F(CurrencyManagerTest, ANewPlayerIsSeededFromTheCounterTextOnce) {
    // For saved and initialCash, -1 means the key is not written at all; 0 is a real balance and
    // has to stay distinct from that.
    struct Case {
        const char* name;
        int saved, initialCash;
        const char* text;
        int coins;
        const char* shown;
    };
    // InitialCash at 1 keeps the counter text from being used, so a saved 0 stays 0 although the
    // text says 100. The last text has letter O's for zeros: no number can be read, so the balance
    // is 0 and the text is left alone.
    for (const Case& c : {Case{"new installation", -1, -1, "100", 100, "100"},
                          Case{"spent to zero, not seeded again", 0, 1, "100", 0, "0"},
                          Case{"saved balance", 2500, 1, "100", 2500, "2.50K"},
                          Case{"counter text not a number", -1, -1, "1OO", 0, "1OO"}}) {
        SCOPED_TRACE(c.name);
        engine_.reset();
        if (c.saved >= 0) engine().prefs().setInt("savedcoins", c.saved);
        if (c.initialCash >= 0) engine().prefs().setInt("InitialCash", c.initialCash);
        load(c.text);
        EXPECT_EQ(wallet->Coins, c.coins);
        EXPECT_EQ(counter(), c.shown);
        EXPECT_EQ(pref("savedcoins"), c.coins);
        EXPECT_EQ(pref("InitialCash"), 1);
        EXPECT_EQ(wallet->CollectedCoins, 0);
    }
}

TEST_F(CurrencyManagerTest, CounterTextTable) {
    struct Case {
        int amount;
        const char* text;
    };
    // Below 1000 the number is shown as it is, negatives included. From 1000 on it is divided by
    // 1000 and rounded to two decimals, so 1999 becomes 1.999 and shows 2.00K; there is no larger
    // unit.
    for (const Case& c : {Case{0, "0"}, Case{999, "999"}, Case{-5, "-5"}, Case{1000, "1.00K"}, Case{1500, "1.50K"},
                          Case{1999, "2.00K"}, Case{25000, "25.00K"}, Case{1000000, "1000.00K"}})
        EXPECT_EQ(CurrencyManager::FormatCoins(c.amount), c.text) << c.amount;
}

TEST_F(CurrencyManagerTest, CreditsAreSavedWhenTheAppPausesQuitsOrTheWalletEnds) {
    load();
    // With false the coins reach the balance, 100 + 10 = 110, but stay out of the run's total.
    wallet->CollectCoin(10, false);
    EXPECT_EQ(wallet->Coins, 110);
    EXPECT_EQ(wallet->CollectedCoins, 0);
    wallet->CollectCoin(25);
    EXPECT_EQ(wallet->CollectedCoins, 25);
    EXPECT_EQ(counter(), "135");
    EXPECT_EQ(pref("savedcoins"), 100) << "credits stay in memory during the run";
    // The pause saves 110 + 25 = 135, quitting saves 135 + 5 = 140, and the scene change saves 140
    // + 60 = 200. After that last load the wallet pointer must not be used.
    engine().notifyPause(true);
    EXPECT_EQ(pref("savedcoins"), 135);
    wallet->CollectCoin(5);
    engine().notifyQuit();
    EXPECT_EQ(pref("savedcoins"), 140);
    wallet->CollectCoin(60);
    engine().loadScene(1);
    frames(1);
    EXPECT_EQ(pref("savedcoins"), 200) << "saved when the scene load destroys the wallet";
}

// The run's outcome saves the balance the moment it is decided, and a claimed bonus at once.
TEST_F(CurrencyManagerTest, TheRunsOutcomeAndTheBonusClaimSaveTheBalance) {
    for (GameState outcome : {GameState::Complete, GameState::Fail}) {
        SCOPED_TRACE(static_cast<int>(outcome));
        engine_.reset();
        load();
        wallet->CollectCoin(35);
        GameManagers::changeGameState(outcome);
        EXPECT_EQ(pref("savedcoins"), 135);
    }
    // This is the wallet of the second round, which has 135 saved. The check runs before the next
    // frame, so the save must happen inside the call.
    wallet->AddBonusCoins(0, 70);
    EXPECT_EQ(pref("savedcoins"), 205);
}

// Balances at the 32-bit limits stop there instead of wrapping round.
TEST_F(CurrencyManagerTest, TheBalanceStopsAtItsLimits) {
    // This is 47 below the limit, so a credit of 100 would pass it by 53.
    engine().prefs().setInt("savedcoins", 2147483600);
    engine().prefs().setInt("InitialCash", 1);
    load();
    wallet->CollectCoin(100);
    EXPECT_EQ(wallet->Coins, 2147483647);
    wallet->CollectCoin(2147483647);
    EXPECT_EQ(wallet->CollectedCoins, 2147483647);
    wallet->Coins = -2147483600;
    wallet->DeductCoins(2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so its negation would not
    // be one.
    EXPECT_EQ(wallet->Coins, -2147483647 - 1);
}

TEST_F(CurrencyManagerTest, APaymentSavesAtOnceAndFlashesTheCounterRedOnce) {
    load();
    const engine::Color gold = wallet->originalColor;
    ASSERT_TRUE(wallet->CanDoTransaction(100));
    EXPECT_FALSE(wallet->CanDoTransaction(101));
    wallet->DeductCoins(30);
    EXPECT_EQ(pref("savedcoins"), 70);
    EXPECT_EQ(wallet->coinText->color, (engine::Color{1, 0, 0, 1}));
    frames(6); // 0.1 s
    wallet->DeductCoins(80);
    EXPECT_EQ(counter(), "-10") << "no refusal: the caller checks first";
    EXPECT_EQ(pref("savedcoins"), -10);
    // Ten frames after the first payment the colour is back, so a second payment at 0.1 s does not
    // prolong the flash.
    frames(4); // 0.167 s after the first payment
    EXPECT_EQ(wallet->coinText->color, gold);
    // Blue differs from both the flash and the normal colour, so a late reset would show. The 12
    // frames end 0.267 s after the second payment, and a flash lasts at most 0.167 s, so a reset
    // of its own would have come by then.
    wallet->coinText->color = engine::Color{0, 0, 1, 1};
    frames(12);
    EXPECT_EQ(wallet->coinText->color, (engine::Color{0, 0, 1, 1})) << "the second reset was stopped";
}

TEST_F(CurrencyManagerTest, LevelCompleteLogsAndShowsTheRunsCoins) {
    load();
    wallet->CollectCoin(1200);
    wallet->CollectCoin(35, false);
    GameManagers::changeGameState(GameState::Complete);
    EXPECT_TRUE(logged(engine::LogLevel::Info, "Collected Coin1200"));
    EXPECT_EQ(engine().find("Canvas/Collected")->getComponent<engine::Text>()->text, "1200") << "no K format";
}

TEST_F(CurrencyManagerTest, APayoutCreditsAtOnceFliesItsIconsAndLoadsTheNextScene) {
    struct Case {
        int icons;
        bool progressionComplete;
        int scene;
        // The lower bound is the ideal 20 x 0.02 + 3 = 3.4 s. With two frames for each wait the
        // icons take 40 / 60 = 0.667 s, so the load comes near 3.67 s.
        double minSeconds, maxSeconds;
    };
    // 20 icons 0.02 s apart, then 3 s; at 60 frames a second each 0.02 s wait ends on the second frame.
    for (const Case& c : {Case{0, false, 1, 3.0, 3.1}, Case{20, false, 1, 3.4, 3.75}, Case{20, true, 2, 3.4, 3.75}}) {
        SCOPED_TRACE(c.icons);
        engine_.reset();
        SpawnClock::spawns.clear();
        load();
        if (c.progressionComplete) wallet->UpdateSceneStatus();
        wallet->AddBonusCoins(c.icons, 500);
        EXPECT_EQ(wallet->Coins, 600);
        EXPECT_EQ(wallet->CollectedCoins, 500);
        EXPECT_EQ(counter(), "600");
        const double took = untilScene(c.scene, 6.0);
        EXPECT_GE(took, c.minSeconds);
        EXPECT_LE(took, c.maxSeconds);
        EXPECT_EQ(engine().activeScene().buildIndex(), c.scene);
        EXPECT_EQ(static_cast<int>(SpawnClock::spawns.size()), c.icons);
        EXPECT_EQ(pref("savedcoins"), 600);
        // The collection sound plays twice in a payout, the second time quieter, whatever the
        // number of icons: the case with none expects both requests too.
        std::vector<float> volumes;
        for (auto& r : engine::audio().recorder()->requestsFrom("Effect", engine::AudioRequestKind::OneShot))
            if (r.clip == "sounds/CoinCollection") volumes.push_back(r.volumeScale);
        EXPECT_EQ(volumes, (std::vector<float>{1.0f, 0.7f}));
    }
}

TEST_F(CurrencyManagerTest, ABurstOfThirtyRequestsBecomesASteadyStream) {
    load();
    IconsAnimator* fly = IconsAnimator::Instance().get();
    ASSERT_NE(fly, nullptr);
    for (int i = 0; i < 30; ++i) {
        fly->SpawnGemsToUI(GameEconomyItems::Coin);
        frames(1, 0.02f);
    }
    fly->SpawnGemsToUI(GameEconomyItems::ShipPart); // no template: nothing flies
    frames(200);
    ASSERT_EQ(SpawnClock::spawns.size(), 30u);
    for (std::size_t i = 1; i < SpawnClock::spawns.size(); ++i)
        EXPECT_GE(SpawnClock::spawns[i] - SpawnClock::spawns[i - 1], 0.05 - 1e-6) << i;
    // 30 icons have 29 gaps, and 29 x 0.05 = 1.45 s. If a gap takes four frames instead of three,
    // the stream lasts 29 x 4 / 60 = 1.93 s, which the upper bound still admits.
    const double stream = SpawnClock::spawns.back() - SpawnClock::spawns.front();
    EXPECT_GT(stream, 1.45);
    EXPECT_LT(stream, 2.0);
    EXPECT_LE(engine::iconPool().alive(fly->coinIcon), 30) << "landed icons go back to the pool";
    // Icons waiting in the pool count as alive too, so equal numbers mean that none is still
    // flying.
    EXPECT_EQ(engine::iconPool().available(fly->coinIcon), engine::iconPool().alive(fly->coinIcon));
}

} // namespace
