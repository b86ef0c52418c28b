/*
 * Drives upgrade buttons in a loaded runner scene and checks what a coin purchase or a rewarded ad
 * does to the level, the price, the saved prefs and the profile behind the button. A button
 * carries the level and price and hands the level to the profile of its type: the character
 * profile switches the spider's form, the speed profile sets the run speed from a table. Both
 * profiles clamp an out-of-range saved index to the nearest valid one. Saved prefs, the form count
 * and extra character fields are read while the scene loads, so a test must set them before
 * calling load().
 */
#include "game/economy/character_upgrade.h"
#include "game/economy/currency_manager.h"
#include "game/economy/move_speed_upgrade.h"
#include "game/economy/upgrade_button_profile.h"
#include "tests/support/runner_scene.h"

using namespace game;

namespace {

// A button object with its first child (the press effect), the coin and ad buttons and texts.
std::string button(const std::string& name, const std::string& type, const std::string& profile) {
    // The scene finds a button's parts by path, so every reference is built from the same name:
    // "Char" gives "Char/Buy", "Char/Ad", "Char/Level" and "Char/Price", which must match the
    // children listed below. The price grows by addition: 100 with a step of 50 gives 150, then
    // 200.
    return R"({"name": ")" + name + R"(", "components": [{"type": "UpgradeButtonProfile", "upgradeType": ")" + type +
           R"(", "upgradeProfile": ")" + profile + R"(", "upGradeButton": ")" + name + R"(/Buy", "adsButton": ")" +
           name + R"(/Ad", "leveltext": ")" + name + R"(/Level", "purchaseBtnText": ")" + name +
           R"(/Price", "headerTextToSet": ")" + name + R"(", "purchaseAmount": 100, "amountToMul": 50}],
      "children": [{"name": "Press"}, {"name": "Buy"}, {"name": "Ad"},
                   {"name": "Level", "components": [{"type": "Text"}]}, {"name": "Price", "components": [{"type": "Text"}]}]})";
}

// Three speeds make 0 to 2 the valid indices. The speed test relies on these numbers when it saves
// 7 and -2 to go past either end.
const std::string kSpeedProfile = R"({"name": "Speed", "components": [{"type": "MoveSpeedUpgrade",
    "moveSpeedSheet": {"type": "SpeedDataSheet", "speedSheet": [8, 10, 12]}}]})";

// Five character forms: the character upgrade's last level is 4.
class UpgradesTest : public RunnerSceneTest {
protected:
    // Set in the constructor so that it is in place before any test body loads a scene.
    UpgradesTest() { formCount = 5; }
    UpgradeButtonProfile* buttonOf(const std::string& name) { return component<UpgradeButtonProfile>(name); }
    int coins() { return CurrencyManager::Instance()->Coins; }
    // The unusual default keeps a key that was not written apart from one saved as 0, which is a
    // valid level.
    int pref(const std::string& key) { return engine().prefs().getInt(key, -999); }
    bool buyShown(const std::string& name) { return buttonOf(name)->upgradeButton->activeSelf(); }
    bool adShown(const std::string& name) { return buttonOf(name)->adsButton->activeSelf(); }
};

TEST_F(UpgradesTest, CoinPurchasesRaiseThePriceByTheStepAndAnAdUpgradeLeavesItAlone) {
    // A GrantingAds object has to be alive for an ad request to be rewarded. The reward comes
    // within the call, so the tests can check the new level straight after it.
    GrantingAds ads;
    load(button("Char", "Character", "Character"), 10.0f, "1000");
    UpgradeButtonProfile* b = buttonOf("Char");

    // The balance goes 1000 - 100 = 900, stays there for the ad upgrade, then drops by the raised
    // price: 900 - 150 = 750. Three upgrades take the level from 0 to 3, which the text shows
    // counted from one as "04".
    b->PurchaseUpgrade();
    EXPECT_EQ(coins(), 900);
    EXPECT_EQ(b->purchaseAmount, 150);
    b->UpgradeChAd();
    EXPECT_EQ(coins(), 900) << "an ad upgrade is free";
    EXPECT_EQ(b->purchaseAmount, 150) << "and leaves the next price";
    EXPECT_TRUE(logged(engine::LogLevel::Info, "CharacterIs Upgraded"));
    b->PurchaseUpgrade();
    EXPECT_EQ(coins(), 750);
    EXPECT_EQ(b->purchaseAmount, 200);

    EXPECT_EQ(b->currLevel, 3);
    EXPECT_EQ(spider->currentSpiderLevel, SpiderLevel::SpiderLevel4) << "the button's level is the profile's";
    EXPECT_EQ(b->purchaseBtnText->text, "200");
    EXPECT_EQ(b->levelText->text, "04");
    // The button and the profile save their levels under separate keys, so both are checked for
    // the same value after the mixed coin and ad upgrades.
    EXPECT_EQ(pref("CharLevel"), 3);
    EXPECT_EQ(pref("CharAmount"), 200);
    EXPECT_EQ(pref("CharDataSynced"), 1);
    EXPECT_EQ(pref("CharacterCharcterUpGradeCount"), 3);
    EXPECT_EQ(pref("savedcoins"), 750);
    EXPECT_EQ(effectClips(), std::vector<std::string>(3, "sounds/Upgrade")) << "the scene-start application is silent";

    // The next scene starts from what was saved.
    reload();
    EXPECT_EQ(buttonOf("Char")->currLevel, 3);
    EXPECT_EQ(buttonOf("Char")->purchaseAmount, 200);
    EXPECT_EQ(spider->currentSpiderLevel, SpiderLevel::SpiderLevel4);
    EXPECT_TRUE(effectClips().empty());
}

TEST_F(UpgradesTest, TheCoinButtonShowsWhileTheBalanceCoversThePriceExactlyToo) {
    // The balance equals the price of 100, the boundary at which the purchase must still go
    // through.
    load(button("Char", "Character", "Character"), 10.0f, "100");
    frames(2);
    EXPECT_TRUE(buyShown("Char"));
    EXPECT_FALSE(adShown("Char"));
    buttonOf("Char")->PurchaseUpgrade();
    EXPECT_EQ(coins(), 0);
    // The choice between the coin and the ad button is given two frames to catch up with the new
    // balance.
    frames(2);
    EXPECT_FALSE(buyShown("Char"));
    EXPECT_TRUE(adShown("Char"));
    // The price is now 150 and the balance 0. The refused call must leave level and price as the
    // first purchase set them.
    buttonOf("Char")->PurchaseUpgrade();
    EXPECT_EQ(coins(), 0) << "an unaffordable purchase is ignored";
    EXPECT_EQ(buttonOf("Char")->currLevel, 1);
    EXPECT_EQ(buttonOf("Char")->purchaseAmount, 150);
}

// The player has paid when the profile applies; a form that cannot be built must not lose the level.
TEST_F(UpgradesTest, APaidLevelIsKeptWhenTheProfileFailsToApplyIt) {
    // Level 1, the first one a purchase reaches, needs the form that fails here. The prefs are
    // checked after the exception has left PurchaseUpgrade, so coins, level, next price and
    // profile count must all have been stored in spite of it.
    brokenForm = 2;
    load(button("Char", "Character", "Character"), 10.0f, "1000");
    EXPECT_ANY_THROW(buttonOf("Char")->PurchaseUpgrade());
    EXPECT_EQ(pref("savedcoins"), 900);
    EXPECT_EQ(pref("CharLevel"), 1);
    EXPECT_EQ(pref("CharAmount"), 150);
    EXPECT_EQ(pref("CharacterCharcterUpGradeCount"), 1);
}

TEST_F(UpgradesTest, TheLevelTextHasTwoDigitsBelowTen) {
    // The stored level counts from zero and the text from one, so 8 reads "09" and 9 is the first
    // without padding. A negative level reads as the first. 41 still reads "42" although the speed
    // table has three entries: the table limits the speed, not this text.
    const struct {
        int savedLevel;
        const char* text;
    } cases[] = {{0, "01"}, {8, "09"}, {9, "10"}, {41, "42"}, {-5, "01"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.savedLevel);
        // The amount 321 differs from the scene's 100, so seeing it on the button proves that the
        // saved values were used.
        savedPrefs = {{"SpeedButtonDataSynced", 1}, {"SpeedButtonLevel", c.savedLevel}, {"SpeedButtonAmount", 321}};
        load(button("SpeedButton", "Speed", "Speed") + "," + kSpeedProfile);
        EXPECT_EQ(buttonOf("SpeedButton")->levelText->text, c.text);
        EXPECT_EQ(buttonOf("SpeedButton")->purchaseBtnText->text, "321") << "no K shortening";
    }
}

// Past the last form the spider would only count on in the same form: the character upgrade
// stops there, and so do its coin and ad purchases.
TEST_F(UpgradesTest, TheCharacterUpgradeStopsAtTheLastFormAndReadsMax) {
    GrantingAds ads;
    // Level 3 is one below the last, so a single purchase reaches level 4 and the fifth form.
    savedPrefs = {{"CharDataSynced", 1}, {"CharLevel", 3}, {"CharAmount", 100}};
    load(button("Char", "Character", "Character"), 10.0f, "1000");
    UpgradeButtonProfile* b = buttonOf("Char");
    EXPECT_EQ(b->purchaseBtnText->text, "100");
    b->PurchaseUpgrade();
    EXPECT_EQ(spider->currentSpiderLevel, SpiderLevel::SpiderLevel5);
    // The text switches to MAX while the stored price still moves on from 100 to 150, as the check
    // on purchaseAmount further down shows.
    EXPECT_EQ(b->purchaseBtnText->text, "MAX");
    EXPECT_EQ(b->levelText->text, "05");
    EXPECT_EQ(coins(), 900);

    b->PurchaseUpgrade();
    b->UpgradeChAd();
    ReferenceManager::Instance()->lastUpgradeType = UpgradeType::Character; // an ad asked for before the last level
    // Raising the event directly delivers a reward without a request, so the stop at the last
    // level has to hold in the reward handler too, not just in the two purchase calls.
    GameManagers::OnRewardGranted();
    EXPECT_EQ(coins(), 900) << "no coins taken";
    EXPECT_EQ(ads.shown, 0) << "no ad offered";
    EXPECT_EQ(b->currLevel, 4);
    EXPECT_EQ(b->purchaseAmount, 150);
    EXPECT_EQ(pref("CharacterCharcterUpGradeCount"), 4);
    EXPECT_EQ(spider->currentLevelCount, 5);
    // With 0 coins against a price of 150 a button below the last level would swap to its ad
    // button, as in the exact-balance test.
    CurrencyManager::Instance()->Coins = 0;
    frames(2);
    EXPECT_TRUE(buyShown("Char")) << "the coin button reads MAX";
    EXPECT_FALSE(adShown("Char")) << "even when the balance is short";

    // A level saved past the last form (before the upgrade stopped there) starts at the last form.
    savedPrefs = {
        {"CharDataSynced", 1}, {"CharLevel", 40}, {"CharacterCharcterUpGradeCount", 40}, {"CharactergrabSpeedData", 1}};
    // The saved 40 is cut to 4, the last of five forms, in the button and in the profile alike, so
    // both badges read "05".
    load(button("Char", "Character", "Character"));
    EXPECT_EQ(spider->currentLevelCount, 5);
    EXPECT_EQ(spider->levelText->text, "05");
    EXPECT_EQ(buttonOf("Char")->levelText->text, "05");
    EXPECT_EQ(buttonOf("Char")->purchaseBtnText->text, "MAX");
}

// The ad's reward may arrive while the request is still being made: the buttons must already
// know which type asked.
TEST_F(UpgradesTest, AnAdRewardUpgradesEveryEnabledButtonOfTheRequestedTypeAndNoOther) {
    GrantingAds ads;
    load(button("Char", "Character", "Character") + "," + button("Char2", "Character", "Character") + "," +
         button("SpeedButton", "Speed", "Speed") + "," + kSpeedProfile);
    buttonOf("SpeedButton")->UpgradeSpeedAd();
    EXPECT_EQ(buttonOf("SpeedButton")->currLevel, 1);
    EXPECT_EQ(component<MoveSpeedUpgrade>("Speed")->currIndexCount, 1);
    EXPECT_EQ(buttonOf("Char")->currLevel, 0);
    EXPECT_EQ(buttonOf("Char2")->currLevel, 0);
    EXPECT_TRUE(logged(engine::LogLevel::Info, "SpeedIs Upgraded"));
    EXPECT_EQ(RewardAdFilter::Instance()->AdFilterType, AdFilterType::UpSpiderSpeedAd);

    buttonOf("Char")->UpgradeChAd();
    EXPECT_EQ(buttonOf("Char")->currLevel, 1);
    EXPECT_EQ(buttonOf("Char2")->currLevel, 1) << "two buttons of one type both upgrade on one reward";
    EXPECT_EQ(buttonOf("SpeedButton")->currLevel, 1);

    UpgradeButtonProfile* second = buttonOf("Char2");
    // The pointer was taken while the object was active and is used for the check after it has
    // been switched off.
    second->gameObject().setActive(false);
    buttonOf("Char")->UpgradeChAd();
    EXPECT_EQ(buttonOf("Char")->currLevel, 2);
    EXPECT_EQ(second->currLevel, 1) << "a disabled button does not listen";
    // The speed request and the two character requests showed one ad apiece, even though the first
    // character reward raised two buttons.
    EXPECT_EQ(ads.shown, 3);
}

TEST_F(UpgradesTest, WithoutAnAdTheRequestChangesNothingButTheRecordedRequest) {
    load(button("Char", "Character", "Character"));
    // Counted after loading, so that lines logged by the scene's set-up do not hide one written by
    // the tap.
    const std::size_t logLines = engine::Log::captured().size();
    buttonOf("Char")->UpgradeChAd();
    EXPECT_EQ(buttonOf("Char")->currLevel, 0);
    EXPECT_EQ(spider->currentSpiderLevel, SpiderLevel::SpiderLevel1);
    EXPECT_EQ(ReferenceManager::Instance()->lastUpgradeType, UpgradeType::Character);
    EXPECT_EQ(RewardAdFilter::Instance()->AdFilterType, AdFilterType::UpSpiderChAd);
    EXPECT_EQ(engine::Log::captured().size(), logLines) << "the tap leaves no trace";
}

TEST_F(UpgradesTest, TheCharacterProfileStartsAtTheSavedLevelSilentlyAndReadsOutOfReachAsTheNearest) {
    // A saved count is used when the grab flag is set; otherwise the scene value is taken and
    // stored. Out-of-range counts are also written back corrected: -3 becomes 0 and the largest
    // int becomes 4.
    const struct {
        std::vector<std::pair<std::string, int>> saved;
        int sceneValue;
        SpiderLevel start;
        int savedAfter;
    } cases[] = {
        {{}, 1, SpiderLevel::SpiderLevel2, 1}, // a new installation copies the scene value
        {{{"CharactergrabSpeedData", 1}, {"CharacterCharcterUpGradeCount", 2}}, 1, SpiderLevel::SpiderLevel3, 2},
        {{{"CharactergrabSpeedData", 1}, {"CharacterCharcterUpGradeCount", -3}}, 1, SpiderLevel::SpiderLevel1, 0},
        {{{"CharactergrabSpeedData", 1}, {"CharacterCharcterUpGradeCount", 2147483647}},
         1,
         SpiderLevel::SpiderLevel5,
         4}, // the last form of this scene's five: the badge reads 5, not a wrapped number
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.start));
        savedPrefs = c.saved;
        // The text is spliced into the character's JSON fields, which is why it begins with a
        // comma.
        characterFields = R"(, "currIndexCount": )" + std::to_string(c.sceneValue);
        load();
        EXPECT_EQ(spider->currentSpiderLevel, c.start);
        EXPECT_EQ(spider->currentLevelCount, static_cast<int>(c.start) + 1);
        EXPECT_EQ(pref("CharacterCharcterUpGradeCount"), c.savedAfter);
        EXPECT_EQ(pref("CharactergrabSpeedData"), 1);
        EXPECT_TRUE(effectClips().empty());
        EXPECT_FALSE(spider->upgrade->isPlaying());
    }
    // Works on the scene of the last case, which stands at the fifth form. Going to index 2 shows
    // that the call applies the given level instead of counting up, and that a later application
    // is heard, unlike the one at scene start.
    component<CharacterUpgrade>("Character")->UpgradeThisProfile(2);
    EXPECT_EQ(spider->currentSpiderLevel, SpiderLevel::SpiderLevel3);
    EXPECT_EQ(effectClips(), std::vector<std::string>{"sounds/Upgrade"});
    EXPECT_TRUE(spider->upgrade->isPlaying());
}

TEST_F(UpgradesTest, TheTestSwitchStartsAtTheTestLevelAndSavesNoApplication) {
    // The scene value 1 would give SpiderLevel2, so starting at SpiderLevel3 proves that the test
    // level wins.
    characterFields = R"(, "currIndexCount": 1, "isTesting": true, "testSpiderLevel": "SpiderLevel3")";
    load();
    EXPECT_EQ(spider->currentSpiderLevel, SpiderLevel::SpiderLevel3);
    EXPECT_EQ(pref("CharacterCharcterUpGradeCount"), 1) << "the set-up still copies the scene value once";
    // The form changes to the first while the saved count stays 1: with the switch on, an
    // application is shown but not stored.
    component<CharacterUpgrade>("Character")->UpgradeThisProfile(0);
    EXPECT_EQ(spider->currentSpiderLevel, SpiderLevel::SpiderLevel1);
    EXPECT_EQ(pref("CharacterCharcterUpGradeCount"), 1);
}

TEST_F(UpgradesTest, EachRunStartsAtTheSavedSpeedWithAPulseAndNoSound) {
    const struct {
        std::vector<std::pair<std::string, int>> saved;
        float speed;
    } cases[] = {
        {{}, 8.0f},
        {{{"SpeedmoveSpeedData", 1}, {"SpeedmoveSpeed", 1}}, 10.0f},
        {{{"SpeedmoveSpeedData", 1}, {"SpeedmoveSpeed", 7}}, 12.0f}, // past the table: the last speed
        {{{"SpeedmoveSpeedData", 1}, {"SpeedmoveSpeed", -2}}, 8.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        savedPrefs = c.saved;
        load(kSpeedProfile, 3.0f);
        // The baseline is taken after loading, so the one extra pulse belongs to the change into
        // gameplay.
        const std::size_t pulses = hapticPulses();
        GameManagers::changeGameState(GameState::Gameplay);
        EXPECT_FLOAT_EQ(follower->followSpeed, c.speed);
        EXPECT_EQ(hapticPulses(), pulses + 1);
        EXPECT_TRUE(effectClips().empty());
    }
    // The state has to leave Gameplay first, since the speed applied at the start of a run makes
    // no sound.
    GameManagers::changeGameState(GameState::Home);
    component<MoveSpeedUpgrade>("Speed")->UpgradeThisProfile(2);
    EXPECT_EQ(effectClips(), std::vector<std::string>{"sounds/SpeedUpgrade"}) << "outside a run the upgrade is heard";
    EXPECT_EQ(pref("SpeedmoveSpeed"), 2);
}

} // namespace
