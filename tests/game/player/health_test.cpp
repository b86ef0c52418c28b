/*
 * Tests HealthSystem together with the badge that displays it, then the badge's own level number,
 * colours and mark. The fixture writes and loads a small scene, and connects the badge found there
 * to a HealthSystem it owns itself. The health tests call the system, run frames so the bar can
 * move, and read the fill back from the badge's image. The later tests call the badge directly and
 * change PlayerSettings or the saved preferences around it.
 */
#include "game/player/health_system.h"
#include "game/player/health_ui_handler.h"
#include "game/presentation/player_settings.h"
#include "tests/support/engine_fixture.h"

using namespace game;

namespace {

class HealthTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        assets.write("build.json", R"({"scenes": [{"index": 0, "name": "Level", "file": "level"}]})");
        // The handler's fields name their targets by path from the root, so renaming a child means
        // changing its path in the component as well.
        assets.write("level.json", R"({"objects": [{"name": "Badge", "components": [{"type": "Canvas"},
            {"type": "HealthUIHandler", "_container": "Badge/Container", "levelTextCount": "Badge/Container/Number",
             "levelText": "Badge/Container/Caption", "_healthFill": "Badge/Container/Fill",
             "cueMark": "Badge/Container/Cue"}],
          "children": [{"name": "Container", "children": [
            {"name": "Number", "components": [{"type": "Text"}]},
            {"name": "Caption", "components": [{"type": "Text", "text": "LVL"}]},
            {"name": "Cue", "components": [{"type": "Text"}]},
            {"name": "Fill", "components": [{"type": "Image", "fillMethod": "Horizontal"}]}]}]}]})");
        engine().loadScene(0);
        badge = engine().find("Badge")->getComponent<HealthUIHandler>();
        // A maximum of 3 makes a hit of 1 worth a third of the bar. Reset follows these
        // assignments so that the tests begin with full health on these values.
        health.m_MaxHealth = 3;
        health.duration = 0.1f;
        health.healthUiHandler = badge;
        health.Reset();
        health.OnDeath.add([this] { ++deaths; });
    }
    float fill() { return badge->_healthFill->fillAmount(); }
    HealthSystem health;
    HealthUIHandler* badge = nullptr;
    int deaths = 0;
};

TEST_F(HealthTest, ThreeHitsEmptyTheBarAndDeathIsReportedOnce) {
    const float expected[] = {2.0f / 3, 1.0f / 3, 0.0f};
    for (float e : expected) {
        health.TakeDamage(1, {});
        // Twelve frames of 1/60 s last 0.2 s, twice the duration set in SetUp, so the bar has
        // settled before it is read.
        frames(12);
        EXPECT_NEAR(fill(), e, 1e-4);
    }
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(health.isAlive());
    EXPECT_FALSE(badge->_container->activeSelf());
    // Health is already at zero here, so a further hit must not report a second death.
    health.TakeDamage(1, {});
    EXPECT_EQ(deaths, 1);
}

TEST_F(HealthTest, AnOvershootKillsAtOnceAndTheBarShowsEmpty) {
    // Health is set directly to skip the earlier hits: 1 - 5 would be -4, yet the fill must read
    // exactly 0.
    health.m_Health = 1;
    health.TakeDamage(5, {});
    frames(12);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(fill(), 0.0f);
}

TEST_F(HealthTest, HealingReviveAndDeathUseTheSecondHealthValue) {
    health.TakeDamage(1, {});
    // 3 - 1 + 5 would be 7, so the cap decides the result. No frames run, because currentHealth()
    // must be right at once, without waiting for the bar.
    health.HealDamage(5);
    EXPECT_EQ(health.currentHealth(), 3.0f) << "capped at the maximum";
    // Death is called with 3 points left, so it has to empty the health itself and still report
    // exactly once.
    health.Death();
    EXPECT_EQ(health.currentHealth(), 0.0f);
    EXPECT_EQ(deaths, 1);
    health.Revive();
    EXPECT_TRUE(health.isAlive());
    EXPECT_EQ(health.currentHealth(), 3.0f);
}

TEST_F(HealthTest, TheBadgeShowsTwoDigitsAndItsColourSaysWhoEatsWhom) {
    badge->SetLevel(7);
    EXPECT_EQ(badge->levelTextCount->text, "07");
    badge->SetLevel(12);
    EXPECT_EQ(badge->levelTextCount->text, "12");
    badge->UpdateColor(true);
    EXPECT_EQ(badge->levelText->color, (engine::Color{0, 1, 0, 1}));
    badge->UpdateColor(false);
    EXPECT_EQ(badge->levelTextCount->color, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(badge->levelText->color, (engine::Color{1, 0, 0, 1}));
}

// Besides its colour a badge carries a mark that needs none: a check for eat, a cross for avoid,
// on for a new player. The player's settings take the mark away or change the palette, and a
// badge already coloured follows them at once.
TEST_F(HealthTest, TheBadgesMarkSaysWhoEatsWhomWithoutColourUnlessThePlayerTurnsItOff) {
    const engine::Text& mark = *badge->cueMark;
    const engine::Color green{0, 1, 0, 1}, red{1, 0, 0, 1}, blue{0.34f, 0.71f, 0.91f, 1}, vermilion{0.84f, 0.37f, 0, 1};
    struct Case {
        bool shapeCue, palette, canEat;
        const char* shown;
        engine::Color colour;
    };
    // The mark's text and colour are expected even where shapeCue is false: the setting only
    // switches the component off, and what it would show stays current.
    for (const Case& c : {Case{true, false, true, "\u2713", green}, Case{true, false, false, "\u2717", red},
                          Case{false, false, true, "\u2713", green}, Case{true, true, true, "\u2713", blue},
                          Case{false, true, false, "\u2717", vermilion}}) {
        SCOPED_TRACE(::testing::Message() << c.shapeCue << c.palette << c.canEat);
        PlayerSettings::SetShapeCue(c.shapeCue);
        PlayerSettings::SetColourBlindPalette(c.palette);
        badge->UpdateColor(c.canEat);
        EXPECT_EQ(mark.text, c.shown);
        EXPECT_EQ(mark.enabled(), c.shapeCue);
        EXPECT_EQ(mark.color, c.colour);
        EXPECT_EQ(badge->levelTextCount->color, c.colour);
        EXPECT_EQ(badge->levelText->color, c.colour);
    }
    // The last case left the badge vermilion with canEat false. Apply must turn it red with no new
    // UpdateColor call, so the badge has to remember the last answer it was given.
    PlayerSettings::SetColourBlindPalette(false);
    PlayerSettings::SetShapeCue(true);
    PlayerSettings::Apply();
    EXPECT_EQ(badge->levelTextCount->color, red) << "the badge told last it cannot be eaten";
    EXPECT_TRUE(mark.enabled());
}

// The badges read the two settings from the save once per change of it, however it was changed.
TEST_F(HealthTest, TheBadgesFollowTheSaveWrittenByAnyHand) {
    const engine::Color green{0, 1, 0, 1}, blue{0.34f, 0.71f, 0.91f, 1};
    badge->UpdateColor(true);
    EXPECT_EQ(badge->levelText->color, green);
    // The keys are written past PlayerSettings, straight into the save. ShapeCueOff is stored
    // inverted: 1 hides the mark, so a save without the key leaves it on.
    engine::prefs().setInt("ColourBlindPalette", 1);
    engine::prefs().setInt("ShapeCueOff", 1);
    badge->UpdateColor(true);
    EXPECT_EQ(badge->levelText->color, blue);
    EXPECT_FALSE(badge->cueMark->enabled());
    // Clearing the save counts as a change too: with both keys gone, the next UpdateColor must
    // return to green and show the mark again.
    engine::prefs().deleteAll();
    badge->UpdateColor(true);
    EXPECT_EQ(badge->levelText->color, green);
    EXPECT_TRUE(badge->cueMark->enabled());
}

TEST_F(HealthTest, ANewPlayerHasTheShapeMarksOnAndABadgeNotYetColouredStaysAsItIs) {
    // These defaults hold only on a save without the two keys, so settings from an earlier test
    // must not carry over.
    EXPECT_TRUE(PlayerSettings::ShapeCue());
    EXPECT_FALSE(PlayerSettings::ColourBlindPalette());
    const engine::Color before = badge->levelText->color;
    // No UpdateColor has run, so there is no answer to repaint, and Apply must leave the colour
    // and the empty mark alone.
    PlayerSettings::Apply();
    EXPECT_EQ(badge->levelText->color, before);
    EXPECT_EQ(badge->cueMark->text, "");
}

} // namespace
