/*
 * Checks the cool-down buttons of the guns: a filler image that fills over a set time, a counter
 * that shows the share left, and a hide animation at the end. A cool-down starts by itself when
 * the scene runs, so tests about later ones first let it finish. The gun selection starts
 * cool-downs on the buttons it holds, and the last test reaches it through a button's click
 * bindings. The expected values rest on 60 frames making one second.
 */
#include "game/freeplay/bomb_ui_control.h"
#include "game/variants/gun_selection_system.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "tests/support/engine_fixture.h"

#include <fmt/format.h>

using namespace game;

namespace {

// Cool-down buttons "Gun0".."Gun2", each with its filler, counter and hide animation, beside a gun
// selection that holds them.
class CoolDownTest : public EngineTest {
protected:
    void loadButtons(float delayDur) {
        std::string buttons, refs;
        for (int i = 0; i < 3; ++i) {
            // The filler starts inactive, so finding it active later shows that the cool-down
            // turned it on. Each button's text ends with a comma because the selection object
            // always follows.
            buttons += fmt::format(R"({{"name": "Gun{0}", "components": [{{"type": "BombUIControll", "delayDur": {1},
              "counter": "Gun{0}/Counter", "bombFiller": "Gun{0}/Filler", "hide": "Gun{0}/Hide"}}],
              "children": [{{"name": "Counter", "components": [{{"type": "Text"}}]}},
                {{"name": "Filler", "active": false, "components": [{{"type": "Image", "fillMethod": "Radial360"}}]}},
                {{"name": "Hide", "components": [{{"type": "TweenAnimation", "animationType": "UniformScale",
                  "endValue": [0, 0, 0], "duration": 0.2, "autoplay": false}}]}}]}}, )",
                                   i, delayDur);
            refs += fmt::format(R"({}"Gun{}")", i ? ", " : "", i);
        }
        loadObjects(buttons + R"({"name": "Selection", "components": [{"type": "GunSelectionSystem",
          "bombUIControlls": [)" +
                    refs + "]}]}");
    }
    BombUIControl& button(int i) { return *engine().find(fmt::format("Gun{}", i))->getComponent<BombUIControl>(); }
    std::string counter(int i) {
        return engine().find(fmt::format("Gun{}/Counter", i))->getComponent<engine::Text>()->text;
    }
    float fill(int i) {
        return engine().find(fmt::format("Gun{}/Filler", i))->getComponent<engine::Image>()->fillAmount();
    }
    // The hide animation shrinks its object to nothing.
    bool hidden(int i) { return engine().find(fmt::format("Gun{}/Hide", i))->transform().localScale().x < 0.01f; }
};

// The counter shows 10 times the unfilled share, whatever the length: with 5 s it still starts at 10.
TEST_F(CoolDownTest, TheCounterCountsTenDownByTheUnfilledShareEveryHalfSecond) {
    loadButtons(5.0f);
    frames(1);
    EXPECT_EQ(counter(0), "10");
    EXPECT_FALSE(hidden(0));
    EXPECT_TRUE(engine().find("Gun0/Filler")->activeSelf());
    frames(29);
    EXPECT_EQ(counter(0), "10") << "refreshed every 0.5 s only";
    // 0.5 s of 5 s fills a tenth, and 10 times the unfilled 0.9 gives 9. At 2.5 s half is left,
    // which gives 5.
    frames(1);
    EXPECT_EQ(counter(0), "9");
    frames(120); // 2.5 s in: half full
    EXPECT_EQ(counter(0), "5");
    EXPECT_NEAR(fill(0), 0.5f, 0.01f);
    frames(180);
    EXPECT_FLOAT_EQ(fill(0), 1.0f);
    EXPECT_EQ(counter(0), "0");
    EXPECT_TRUE(hidden(0)) << "the end of a cool-down plays the hide animation";

    // A later cool-down runs the fill but not the counter.
    frames(30);
    button(0).MakeButtonWaitForClick();
    // One second of five fills 0.2. A running counter would show 8 here, so the "0" is left over
    // from the first cool-down.
    frames(60);
    EXPECT_NEAR(fill(0), 0.2f, 0.01f);
    EXPECT_EQ(counter(0), "0");
}

TEST_F(CoolDownTest, AGunChoicePutsTheOtherGunButtonsIntoCoolDown) {
    loadButtons(1.0f);
    // 80 frames are about 1.3 s, longer than the 1 s cool-down. Starting from full fillers makes
    // the drop on the two other buttons visible.
    frames(80); // the first cool-downs are over
    for (int i = 0; i < 3; ++i) ASSERT_FLOAT_EQ(fill(i), 1.0f);
    engine().find("Selection")->getComponent<GunSelectionSystem>()->SetCoolDown(1);
    frames(30);
    EXPECT_NEAR(fill(0), 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(fill(1), 1.0f) << "the chosen gun's button stays ready";
    EXPECT_NEAR(fill(2), 0.5f, 0.02f);
    // All three buttons share one Instance, so it cannot be used to reach a particular button.
    EXPECT_EQ(BombUIControl::Instance().get(), &button(2)) << "the last one created";
}

TEST_F(CoolDownTest, TheReverseRunEmptiesTheFillerAndStopsOtherTweens) {
    loadButtons(1.0f);
    frames(1);
    button(1).DownProgression();
    // Read before another frame runs, so it holds the fill at which the first button's own
    // cool-down was cut off.
    const float stopped = fill(0);
    frames(30);
    // The reverse run starts from full although the cool-down had barely begun: half of its 1 s
    // leaves 0.5.
    EXPECT_NEAR(fill(1), 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(fill(0), stopped) << "every other tween of the game was stopped";
    // 75 frames in all are 1.25 s, enough for the 1 s run and the 0.2 s hide animation after it.
    frames(45);
    EXPECT_FLOAT_EQ(fill(1), 0.0f);
    EXPECT_TRUE(hidden(1));
}

// The gun buttons pass their gun's number to the selection through the binding's argument.
TEST_F(CoolDownTest, GunButtonsSelectAndCoolDownByTheirBindingsArgument) {
    // This selection holds no cool-down buttons, so SetCoolDown also has to accept an empty list
    // without logging an error. Both marks start inactive, so the active one must come from the
    // click.
    loadObjects(R"({"name": "Mark0", "active": false}, {"name": "Mark1", "active": false},
      {"name": "Icon0", "components": [{"type": "TweenAnimation", "autoplay": false}]},
      {"name": "Icon1", "components": [{"type": "TweenAnimation", "autoplay": false}]},
      {"name": "Selection", "components": [{"type": "GunSelectionSystem", "Guns": ["Icon0", "Icon1"],
        "selectedImage": ["Mark0", "Mark1"]}]},
      {"name": "Button1", "components": [{"type": "RectTransform"}, {"type": "Button", "clickBindings": [
        {"target": "Selection", "component": "GunSelectionSystem", "action": "SelectGun", "argument": 1},
        {"target": "Selection", "component": "GunSelectionSystem", "action": "SetCoolDown", "argument": 1}]}]})");
    frames(1);
    engine().find("Button1")->getComponent<engine::Button>()->click();
    EXPECT_EQ(engine().find("Selection")->getComponent<GunSelectionSystem>()->selectedGunIndex, 1);
    EXPECT_TRUE(engine().findIncludingInactive("Mark1")->activeSelf());
    EXPECT_FALSE(engine().findIncludingInactive("Mark0")->activeSelf());
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0);
}

} // namespace
