#include "game/player/health_system.h"
#include "game/player/health_ui_handler.h"
#include "tests/support/engine_fixture.h"

using namespace game;

namespace {

class HealthTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        assets.write("build.json", R"({"scenes": [{"index": 0, "name": "Level", "file": "level"}]})");
        assets.write("level.json", R"({"objects": [{"name": "Badge", "components": [{"type": "Canvas"},
            {"type": "HealthUIHandler", "_container": "Badge/Container", "levelTextCount": "Badge/Container/Number",
             "levelText": "Badge/Container/Caption", "_healthFill": "Badge/Container/Fill"}],
          "children": [{"name": "Container", "children": [
            {"name": "Number", "components": [{"type": "Text"}]},
            {"name": "Caption", "components": [{"type": "Text", "text": "LVL"}]},
            {"name": "Fill", "components": [{"type": "Image", "fillMethod": "Horizontal"}]}]}]}]})");
        engine().loadScene(0);
        badge = engine().find("Badge")->getComponent<HealthUIHandler>();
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
        frames(12);
        EXPECT_NEAR(fill(), e, 1e-4);
    }
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(health.isAlive());
    EXPECT_FALSE(badge->_container->activeSelf());
    health.TakeDamage(1, {});
    EXPECT_EQ(deaths, 1);
}

TEST_F(HealthTest, AnOvershootKillsAtOnceAndTheBarShowsEmpty) {
    health.m_Health = 1;
    health.TakeDamage(5, {});
    frames(12);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(fill(), 0.0f);
}

TEST_F(HealthTest, HealingReviveAndDeathUseTheSecondHealthValue) {
    health.TakeDamage(1, {});
    health.HealDamage(5);
    EXPECT_EQ(health.currentHealth(), 3.0f) << "capped at the maximum";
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

} // namespace
