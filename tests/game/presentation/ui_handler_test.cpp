/*
 * Drives the screen flow by game state changes and checks what a player would see, hear and feel.
 * SetUp writes a small level into the asset folder; load() starts it, so a test can set
 * preferences first and read the results of startup afterwards. GameManagers::changeGameState then
 * brings up the panels, and the tests step frames past the delays before they read active flags,
 * texts and the sound and haptics recorders. Preferences carry the saved level, the vibration
 * setting and the tutorial flag into a load. Tests that loop over cases replace the engine at the
 * start of each case.
 */
#include "game/core/game_managers.h"
#include "game/economy/currency_manager.h"
#include "game/player/spider_handler.h"
#include "game/presentation/ui_handler.h"
#include "platform/audio.h"
#include "platform/haptics.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/scene_managers.h"
#include "tests/support/synth_wav.h"

#include <fmt/format.h>

using namespace game;

namespace {

// The screen flow with its five panels, the tutorial hand, the fail screen's texts and a level
// caption on the complete panel; the wallet, sound and haptics it calls; no ad manager.
class UIHandlerTest : public EngineTest {
protected:
    // Writes assets and loads no scene, which leaves room to set preferences before load(). The
    // assets outlast engine_.reset(), so the looping tests can load the same level again on a new
    // engine.
    void SetUp() override {
        EngineTest::SetUp();
        writeTestWav(assets, "sounds/GameComplete", 0.1);
        writeTestWav(assets, "sounds/Gamefail", 0.1);
        assets.write("build.json", R"({"scenes": [{"index": 0, "name": "Level", "file": "level"}]})");
        // Home is the one panel active at load, so shown() starts at "10000". The fail panel
        // carries the growth bar's value twice, as a plain text and as a GrowthReadout with a bar
        // and a percent of its own, and the fail screen test compares both with the value it set.
        assets.write("level.json",
                     R"({"objects": [)" +
                         sceneManagers(R"("complete": "sounds/GameComplete", "fail": "sounds/Gamefail")") + R"(,
          {"name": "Wallet", "components": [{"type": "CurrencyManager", "coinText": "Canvas/CoinText"}]},
          {"name": "Spider", "components": [{"type": "SpiderHandler"}]},
          {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "UIHandler", "homePanel": "Canvas/Home",
            "gamplayPanel": "Canvas/Gameplay", "competePanel": "Canvas/Complete", "levelFailPanel": "Canvas/Fail",
            "freePlayPanel": "Canvas/FreePlay", "levelCounter": "Canvas/Gameplay/LevelCounter",
            "progressionBar": "Canvas/Gameplay/GrowthBar", "hand": "Canvas/Hand", "delay": 2,
            "haveProgressionSystem": true}],
           "children": [
            {"name": "CoinText", "components": [{"type": "Text", "text": "20"}]},
            {"name": "Hand", "active": false},
            {"name": "Home"},
            {"name": "Gameplay", "active": false, "children": [
              {"name": "LevelCounter", "components": [{"type": "Text"}]},
              {"name": "GrowthBar", "components": [{"type": "Image", "fillMethod": "Horizontal"}]}]},
            {"name": "Complete", "active": false, "children": [
              {"name": "Caption", "components": [{"type": "Text"}, {"type": "LevelNo", "levelNo": "Canvas/Complete/Caption",
                "levelname": "Stage"}]}]},
            {"name": "Fail", "active": false, "components": [{"type": "FailPanel", "coinText": "Canvas/Fail/Coins",
              "characterLevel": "Canvas/Fail/Level", "characterHealth": "Canvas/Fail/Growth"}],
             "children": [{"name": "Coins", "components": [{"type": "Text"}]},
               {"name": "Level", "components": [{"type": "Text"}]}, {"name": "Growth", "components": [{"type": "Text"}]},
               {"name": "Readout", "components": [{"type": "GrowthReadout", "bar": "Canvas/Fail/Readout/Bar",
                 "percent": "Canvas/Fail/Readout/Percent"}],
                "children": [{"name": "Bar", "components": [{"type": "Image", "fillMethod": "Horizontal"}]},
                  {"name": "Percent", "components": [{"type": "Text"}]}]}]},
            {"name": "FreePlay", "active": false}]}]})");
    }
    // The one frame lets the scene's startup work run before a test reads panels or preferences.
    void load() {
        engine().loadScene(0);
        frames(1);
    }
    /// The panels shown, in the order home, gameplay, complete, fail, free play ("10000").
    std::string shown() const {
        std::string out;
        // The lookup has to include inactive objects, because hidden panels are part of the answer
        // and the result is dereferenced without a check.
        for (const char* panel : {"Home", "Gameplay", "Complete", "Fail", "FreePlay"})
            out += engine_->findIncludingInactive(panel)->activeSelf() ? '1' : '0';
        return out;
    }
    // Neither lookup is checked, so the path must name an existing object with a Text. The tests
    // read a panel's texts after the state change, and any delay, that brings the panel up.
    std::string text(const char* path) const { return engine_->find(path)->getComponent<engine::Text>()->text; }
    bool handShown() const { return engine_->findIncludingInactive("Hand")->activeSelf(); }
};

// Brackets each delay by three frames on either side at 60 frames a second: a 1 s wait is read at
// frames 57 and 63, the 3 s wait of free play at frames 177 and 183. Free play shares the fail
// clip but has a panel of its own.
TEST_F(UIHandlerTest, EndOfRunPanelsAppearAfterTheirDelaysWithoutAnAdManager) {
    struct Case {
        GameState state;
        double seconds;
        const char* panels;
        const char* clip;
    };
    for (const Case& c : {Case{GameState::Complete, 1.0, "00100", "sounds/GameComplete"},
                          Case{GameState::Fail, 1.0, "00010", "sounds/Gamefail"},
                          Case{GameState::FreePlay, 3.0, "00001", "sounds/Gamefail"}}) {
        SCOPED_TRACE(c.panels);
        // A new engine for each case, since the check below expects exactly one one-shot in the
        // whole recording.
        engine_.reset();
        load();
        GameManagers::changeGameState(GameState::Gameplay);
        EXPECT_EQ(shown(), "01000");
        // Counted after gameplay has begun, so that a pulse from the start of the run cannot
        // satisfy the check at the end.
        const int pulses = static_cast<int>(engine::haptics().recorder()->pulses().size());
        GameManagers::changeGameState(c.state);
        frames(static_cast<int>(c.seconds * 60) - 3);
        EXPECT_EQ(shown(), "01000") << "the gameplay panel stays during the wait";
        frames(6);
        EXPECT_EQ(shown(), c.panels);
        auto oneShots = engine::audio().recorder()->requestsFrom("Effect", engine::AudioRequestKind::OneShot);
        ASSERT_EQ(oneShots.size(), 1u);
        EXPECT_EQ(oneShots[0].clip, c.clip);
        EXPECT_GT(static_cast<int>(engine::haptics().recorder()->pulses().size()), pulses);
    }
}

// The saved level counts from zero and the texts from one, padded to two digits: 0 gives "01", 11
// gives "12", and 99 grows to "100" rather than being cut.
TEST_F(UIHandlerTest, TheLevelCounterAndCaptionShowTheSavedLevelPlusOne) {
    struct Case {
        int saved;
        const char* counter;
        const char* caption;
    };
    for (const Case& c :
         {Case{0, "Level 01", "Stage 01"}, Case{11, "Level 12", "Stage 12"}, Case{99, "Level 100", "Stage 100"}}) {
        engine_.reset();
        // Set before load(), so that the scene finds the saved level when it starts.
        engine().prefs().setInt("Level", c.saved);
        load();
        GameManagers::changeGameState(GameState::Gameplay);
        EXPECT_EQ(text("Canvas/Gameplay/LevelCounter"), c.counter);
        GameManagers::changeGameState(GameState::Complete);
        // 70 frames pass the complete panel's one-second delay, after which its caption can be
        // read.
        frames(70);
        EXPECT_EQ(text("Canvas/Complete/Caption"), c.caption);
    }
}

// A scene with a screen flow and no settings panel (a race, a bounce level) still plays under
// the settings the player saved in another scene.
TEST_F(UIHandlerTest, TheSavedSettingsHoldFromTheScenesFirstFrame) {
    engine().prefs().setInt("VibrationOff", 1);
    load();
    EXPECT_FALSE(engine::haptics().enabled());
    const int pulses = static_cast<int>(engine::haptics().recorder()->pulses().size());
    GameManagers::changeGameState(GameState::Fail);
    frames(70);
    EXPECT_EQ(static_cast<int>(engine::haptics().recorder()->pulses().size()), pulses) << "no pulse on the fail panel";
    // The same engine loads again, so this also shows that a load turns haptics back on and not
    // just off.
    engine().prefs().setInt("VibrationOff", 0);
    load();
    EXPECT_TRUE(engine::haptics().enabled());
}

TEST_F(UIHandlerTest, TheTutorialHandShowsOnceAtTheFirstLoadWithThirtyCoins) {
    load();
    EXPECT_FALSE(handShown()) << "a new player has 20 coins";
    EXPECT_EQ(engine().prefs().getInt("TutorialPlayed"), 0);
    // 20 + 15 = 35 coins, past the thirty the hand waits for. The hand is looked for after the
    // next load, and the third load finds TutorialPlayed already at 1.
    CurrencyManager::Instance()->CollectCoin(15);
    load();
    EXPECT_TRUE(handShown());
    EXPECT_EQ(engine().prefs().getInt("TutorialPlayed"), 1);
    load();
    EXPECT_FALSE(handShown());
}

// Each case sets level, bar and coins by hand, then fails the run. The level is padded to two
// digits and the bar's value is printed without trailing zeros. The percent is rounded to a whole
// number: 0.125 is 12.5 percent and reads "13%".
TEST_F(UIHandlerTest, TheFailScreenShowsTheSpidersLevelTheRunsCoinsAndTheBar) {
    struct Case {
        int level;
        float bar;
        const char* shownLevel;
        const char* shownBar;
        const char* percent;
    };
    for (const Case& c : {Case{7, 0.75f, "07", "0.75", "75%"}, Case{12, 0.99f, "12", "0.99", "99%"},
                          Case{1, 0.0f, "01", "0", "0%"}, Case{3, 0.125f, "03", "0.125", "13%"}}) {
        engine_.reset();
        load();
        engine().find("Spider")->getComponent<SpiderHandler>()->currentLevelCount = c.level;
        // The run goes from the home panel straight to Fail, so the gameplay panel with this bar
        // is still inactive and a plain find would not do.
        engine().findIncludingInactive("GrowthBar")->getComponent<engine::Image>()->setFillAmount(c.bar);
        // The wallet text starts at 20, yet the fail screen must read 35: it shows the coins of
        // the run, not the total.
        CurrencyManager::Instance()->CollectCoin(35);
        GameManagers::changeGameState(GameState::Fail);
        frames(70);
        EXPECT_EQ(text("Canvas/Fail/Level"), c.shownLevel);
        EXPECT_EQ(text("Canvas/Fail/Coins"), "35");
        EXPECT_EQ(text("Canvas/Fail/Growth"), c.shownBar);
        EXPECT_EQ(text("Canvas/Fail/Readout/Percent"), c.percent) << "the same growth as a player reads it";
        EXPECT_FLOAT_EQ(engine().find("Canvas/Fail/Readout/Bar")->getComponent<engine::Image>()->fillAmount(), c.bar);
    }
}

} // namespace
