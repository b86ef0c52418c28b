/*
 * Checks the skin progression: a bar that moves one step for each completed level and unlocks the
 * next skin at the end of its table. load() builds the scene with the panel inactive and show()
 * activates it, which sets the progression up and starts a step, so saved values must be written
 * before show(). The steps are timed, so tests run frames until Animating() turns false.
 * RestartScene then shows whether the router was told to load the special scene.
 */
#include "game/core/scene_handler.h"
#include "game/economy/currency_manager.h"
#include "game/economy/picture.h"
#include "game/economy/progression_system.h"
#include "platform/audio.h"
#include "platform/haptics.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/synth_wav.h"

#include <fmt/format.h>

#include <string>
#include <vector>

using namespace game;

namespace {

// A complete panel with the progression (steps 0, 25, 50, 75, 100), three skin pictures and their
// silhouettes, the wallet and the scene router; build index 1 and 2 are where a payout goes.
class ProgressionTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        assets.write("build.json", R"({"scenes": [{"index": 0, "name": "Level", "file": "level"},
          {"index": 1, "name": "Next", "file": "empty"}, {"index": 2, "name": "Special", "file": "empty"}]})");
        assets.write("empty.json", R"({"objects": []})");
        writeTestWav(assets, "sounds/CoinCollection", 0.1);
        for (int i = 0; i < 3; ++i) {
            assets.write(fmt::format("pictures/Skin{}.json", i),
                         fmt::format(R"({{"name": "Skin{}", "components": [{{"type": "RectTransform"}}]}})", i));
            assets.write(fmt::format("pictures/Shade{}.json", i),
                         fmt::format(R"({{"name": "Shade{}", "components": [{{"type": "RectTransform"}}]}})", i));
        }
    }
    // Both arguments are JSON arrays pasted in as text. Entry i of percents and entry i of
    // decreases describe the same point of the progression, so the two should have equal lengths.
    // The format call passes decreases first because decreaseValues comes first in the template.
    void load(const std::string& percents = "[0, 25, 50, 75, 100]",
              const std::string& decreases = "[1, 0.75, 0.5, 0.25, 0]") {
        assets.write("level.json", fmt::format(R"({{"objects": [
          {{"name": "SceneHandler", "components": [{{"type": "SceneHandler"}}]}},
          {{"name": "Haptics", "components": [{{"type": "ViberationManager"}}]}},
          {{"name": "Sound", "components": [{{"type": "SoundHandler", "effectSource": "Sound/Effect",
            "coinCollectionClip": "sounds/CoinCollection"}}],
           "children": [{{"name": "Effect", "components": [{{"type": "AudioSource", "playOnAwake": false}}]}}]}},
          {{"name": "Wallet", "components": [{{"type": "CurrencyManager", "coinText": "Canvas/CoinText",
            "sceneHandler": "SceneHandler"}}]}},
          {{"name": "Canvas", "components": [{{"type": "Canvas"}}], "children": [
            {{"name": "CoinText", "components": [{{"type": "Text", "text": "0"}}]}},
            {{"name": "Panel", "active": false, "components": [{{"type": "RectTransform"}}, {{"type": "ProgressionSystem",
              "decreaseValues": {}, "percentValue": {},
              "percentText": "Canvas/Panel/Percent", "progressionImg": "Canvas/Panel/Silhouette",
              "progressionBar": "Canvas/Panel/Bar/Fill",
              "gunSprite": ["pictures/Skin0", "pictures/Skin1", "pictures/Skin2"],
              "bgGunSprite": ["pictures/Shade0", "pictures/Shade1", "pictures/Shade2"],
              "spriteHolder": "Canvas/Panel/Skin", "claimButton": "Canvas/Panel/Claim",
              "Nothanks": "Canvas/Panel/NoThanks", "tryButton": "Canvas/Panel/Continue",
              "PercentageBar": "Canvas/Panel/Bar"}}], "children": [
              {{"name": "Skin", "components": [{{"type": "Image"}}, {{"type": "TweenAnimation",
                "animationType": "UniformScale", "endValue": [1.2, 0, 0], "duration": 0.2, "autoplay": false}}]}},
              {{"name": "Silhouette", "components": [{{"type": "Image", "fillMethod": "Vertical"}}]}},
              {{"name": "Percent", "components": [{{"type": "Text"}}]}},
              {{"name": "Bar", "components": [{{"type": "Image"}}], "children": [
                {{"name": "Fill", "components": [{{"type": "Image", "fillMethod": "Horizontal"}}]}}]}},
              {{"name": "Claim", "components": [{{"type": "Image"}}]}},
              {{"name": "NoThanks", "components": [{{"type": "Image"}}]}},
              {{"name": "Continue", "active": false, "components": [{{"type": "Image"}}]}}]}}]}}]}})",
                                               decreases, percents));
        engine().loadScene(0);
        frames(1);
        // The panel is still inactive here, so the plain find would miss it.
        progression = engine().findIncludingInactive("Panel")->getComponent<ProgressionSystem>();
    }
    /// Shows the panel, as the level's completion does: the progression sets up and starts its step.
    void show() { progression->gameObject().setActive(true); }
    int pref(const char* key) { return engine().prefs().getInt(key); }
    std::string percent() { return progression->percentText->text; }
    float silhouette() { return progression->progressionImg->fillAmount(); }
    /// The name of the picture an image shows now ("" for none).
    std::string picture(const char* image) {
        engine::GameObject* shown = ShownPicture(*engine().find(image)->getComponent<engine::Image>());
        return shown ? shown->name() : "";
    }
    /// Runs one level's step and returns every percentage text shown during it.
    std::vector<std::string> step() {
        // The first text is read straight after activation, before a frame runs, so front() is
        // where the step starts and back() is where it ends. The loop gives up after 120 frames, 2
        // s, well beyond the 0.1 s wait and 1 s of movement, so a step that hangs cannot block the
        // test.
        show();
        std::vector<std::string> shown{percent()};
        for (int i = 0; i < 120 && progression->Animating(); ++i) {
            frames(1);
            if (shown.back() != percent()) shown.push_back(percent());
        }
        return shown;
    }

    ProgressionSystem* progression = nullptr;
};

} // namespace

TEST_F(ProgressionTest, AFreshInstallationStartsAtTheFirstSkin) {
    load();
    show();
    EXPECT_EQ(pref("FirstSkin"), 1);
    EXPECT_EQ(pref("cSkin"), 1);
    EXPECT_EQ(ProgressionSystem::CurrentSkin(), 1);
    // The skin number is an index into the picture lists, which start at 0, so the first skin
    // shown is the second picture.
    EXPECT_EQ(picture("Canvas/Panel/Skin"), "Skin1");
    EXPECT_EQ(picture("Canvas/Panel/Silhouette"), "Shade1");
    EXPECT_EQ(percent(), "0%");
    EXPECT_FLOAT_EQ(silhouette(), 1.0f);
    // The bar already stands at the step's target, 25 of 100, while the text and the silhouette
    // are still at their starting values.
    EXPECT_FLOAT_EQ(progression->progressionBar->fillAmount(), 0.25f);
    EXPECT_FLOAT_EQ(progression->val, 0.25f);
}

TEST_F(ProgressionTest, EachLevelRunsOneStepAndTheLastUnlocksTheSkinAndTheSpecialScene) {
    struct Case {
        const char* name;
        int progress;
        const char* first;
        const char* last;
        int progressAfter, skinAfter, nextScene;
    };
    // Progress is the index of the step's starting entry. From 0 the text goes from entry 0 to
    // entry 1, 0% to 25%, and Progress becomes 1. From 3 it reaches the last entry, 100%, so
    // Progress returns to 0, the skin goes from 1 to 2 and scene 2 comes next. A saved 7 lies past
    // the last index, 4: the text stands at 100% from the start and the level completes the skin.
    for (const Case& c : {Case{"first level", 0, "0%", "25%", 1, 1, 1}, Case{"third level", 2, "50%", "75%", 3, 1, 1},
                          Case{"fourth level completes", 3, "75%", "100%", 0, 2, 2},
                          Case{"progress saved past a shortened table", 7, "100%", "100%", 0, 2, 2}}) {
        SCOPED_TRACE(c.name);
        engine_.reset();
        // With FirstSkin at 1 the saved cSkin is kept; a fresh installation would have it set to
        // 1.
        engine().prefs().setInt("FirstSkin", 1);
        engine().prefs().setInt("cSkin", 1);
        engine().prefs().setInt("Progress", c.progress);
        load();
        const std::vector<std::string> shown = step();
        EXPECT_EQ(shown.front(), c.first);
        EXPECT_EQ(shown.back(), c.last);
        EXPECT_FALSE(progression->Animating());
        EXPECT_EQ(pref("Progress"), c.progressAfter);
        EXPECT_EQ(pref("cSkin"), c.skinAfter);
        EXPECT_EQ(pref("pcomplete"), 0);
        EXPECT_EQ(progression->progressComleted, c.nextScene == 2);
        EXPECT_EQ(engine().find("SceneHandler")->getComponent<SceneHandler>()->updateScene, c.nextScene == 2);
        // The wallet asks the router for the next scene, which is build index 2 if updateScene is
        // set and 1 otherwise.
        CurrencyManager::Instance()->RestartScene();
        frames(3);
        EXPECT_EQ(engine().activeScene().buildIndex(), c.nextScene);
    }
}

TEST_F(ProgressionTest, TheStepFillsTheSilhouetteBetweenItsTwoValues) {
    load();
    show();
    // Halfway from 1 to 0.75 is 0.875. The limits around it leave room for a frame more or less
    // and for a movement that is not quite linear.
    frames(6 + 30); // the 0.1 s wait, then half of the second
    EXPECT_GT(silhouette(), 0.8f);
    EXPECT_LT(silhouette(), 0.95f);
    for (int i = 0; i < 60 && progression->Animating(); ++i) frames(1);
    EXPECT_FLOAT_EQ(silhouette(), 0.75f);
}

TEST_F(ProgressionTest, TheSkinCycleStartsAgainAtOne) {
    struct Case {
        int saved, shown;
    };
    // There are three pictures, so 2 is the last valid index. Skins 3 and 4 both go back to 1, not
    // 0, and the corrected number is saved.
    for (const Case& c : {Case{2, 2}, Case{3, 1}, Case{4, 1}}) {
        SCOPED_TRACE(c.saved);
        engine_.reset();
        engine().prefs().setInt("FirstSkin", 1);
        engine().prefs().setInt("cSkin", c.saved);
        load();
        show();
        EXPECT_EQ(pref("cSkin"), c.shown);
        EXPECT_EQ(picture("Canvas/Panel/Skin"), fmt::format("Skin{}", c.shown));
    }
}

TEST_F(ProgressionTest, TheTryOfferUnlocksOnceWithoutTheSpecialScene) {
    load();
    show();
    frames(20); // mid-step: the offer stops the step, whose end would give the new skin a step
    progression->TryWeapon();
    EXPECT_EQ(pref("cSkin"), 2);
    EXPECT_EQ(pref("Progress"), 0);
    EXPECT_EQ(pref("pcomplete"), 0);
    EXPECT_EQ(percent(), "100%");
    // The offer switches these objects off, and a plain find skips inactive ones.
    EXPECT_FALSE(engine().findIncludingInactive("Silhouette")->activeSelf());
    EXPECT_FALSE(engine().findIncludingInactive("Bar")->activeSelf());
    EXPECT_FALSE(engine().findIncludingInactive("Claim")->activeSelf());
    EXPECT_FALSE(engine().findIncludingInactive("NoThanks")->activeSelf());
    EXPECT_TRUE(engine().findIncludingInactive("Continue")->activeSelf());
    EXPECT_TRUE(engine().find("Canvas/Panel/Skin")->getComponent<engine::TweenAnimation>()->isPlaying());
    // The step had at most 1.1 - 0.33 = 0.77 s left. These 1.5 s outlast it, so a step that was
    // still running would have raised Progress to 1 by now.
    frames(90);
    EXPECT_EQ(pref("Progress"), 0);
    progression->TryWeapon();
    EXPECT_EQ(pref("cSkin"), 2) << "a second offer in the scene unlocks nothing";
    EXPECT_FALSE(engine().find("SceneHandler")->getComponent<SceneHandler>()->updateScene);
    CurrencyManager::Instance()->RestartScene();
    frames(3);
    EXPECT_EQ(engine().activeScene().buildIndex(), 1);
}

TEST_F(ProgressionTest, AWaitingCompletionShowsTheFullBarWithoutAnotherStep) {
    // pcomplete at 1 stands for a completion that has not been used up yet. It takes precedence
    // over Progress, whose value 2 would otherwise start a step at 50%, and showing the panel
    // changes neither value.
    engine().prefs().setInt("pcomplete", 1);
    engine().prefs().setInt("Progress", 2);
    load();
    show();
    frames(10);
    EXPECT_FALSE(progression->Animating());
    EXPECT_TRUE(progression->progressComleted);
    EXPECT_EQ(percent(), "100%");
    EXPECT_EQ(pref("Progress"), 2);
    EXPECT_EQ(pref("pcomplete"), 1);
}

TEST_F(ProgressionTest, EmptyTablesAreReportedAndCountNoSteps) {
    load("[]", "[]");
    show();
    EXPECT_TRUE(logged(engine::LogLevel::Error,
                       "Canvas/Panel: ProgressionSystem has an empty decreaseValues or percentValue: no steps"));
    EXPECT_EQ(percent(), "");
    // Longer than a whole step, so one that started in spite of the empty tables would have ended
    // and been counted. The skin is still set to 1, since that does not depend on the tables.
    frames(90);
    EXPECT_EQ(pref("Progress"), 0);
    EXPECT_EQ(pref("cSkin"), 1);
}
