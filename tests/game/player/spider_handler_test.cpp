/*
 * Tests how SpiderHandler turns feedings and hits into growth. UpdateBar moves a fill bar by a
 * tween, and the check at its end raises the level on a full bar, lowers it on an empty one, or
 * fails the run when no level is left to lose. A change of level swaps the worn form, the badge
 * and its position, while GrowthFeedback adds flash, trail, count-down and punch. Results depend
 * on when each tween ends, so the frame counts in the tests are part of what they check.
 */
#include "game/core/game_managers.h"
#include "game/player/health_ui_handler.h"
#include "game/player/spider_handler.h"
#include "game/player/spider_upgrade_manager.h"
#include "game/presentation/growth_feedback.h"
#include "game/presentation/ui_handler.h"
#include "platform/audio.h"
#include "platform/physics.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/scene_managers.h"
#include "tests/support/synth_wav.h"

#include <fmt/format.h>

using namespace game;

namespace {

// The spider with three forms (the third carries a creature's trigger and badge), the growth bar
// on the screen flow, sound and haptics.
class SpiderHandlerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        for (const char* clip : {"sounds/Upgrade", "sounds/Hurdle", "sounds/EnemyEat"}) writeTestWav(assets, clip, 0.1);
        // Each template gets a trigger, a kinematic body and a badge, so whichever form the spider
        // wears arrives with parts it must lose or hide. The doubled braces are fmt's escape for
        // literal ones.
        for (int i = 1; i <= 3; ++i)
            assets.write(
                fmt::format("templates/form{}.json", i),
                fmt::format(R"({{"name": "Form{}", "components": [{{"type": "SphereCollider", "isTrigger": true}},
                           {{"type": "Rigidbody", "isKinematic": true}}],
                           "children": [{{"name": "Badge", "components": [{{"type": "HealthUIHandler"}}]}}]}})",
                            i));
        // The sheet covers three levels only. Higher levels have no entry, and the tests expect
        // them to keep the third form.
        assets.write("data/forms.json", R"({"type": "InsectDataSheet", "spiderDataSheets": [
          {"insect": "templates/form1", "level": "SpiderLevel1"}, {"insect": "templates/form2", "level": "SpiderLevel2"},
          {"insect": "templates/form3", "level": "SpiderLevel3"}]})");
        // The heights 1, 2 and 3 follow the levels, so the badge's y tells which entry was used.
        assets.write("data/badges.json",
                     R"({"type": "SPiderCanvusData", "canvasPosition": [[0, 1, 0], [0, 2, 0], [0, 3, 0]]})");
        assets.write("build.json", R"({"scenes": [{"index": 0, "name": "Level", "file": "level"}]})");
        // Several fields share one object: Holder is both insectHolder and visual, Eat serves
        // eatParticle and upGrade, and Badge is the level's canvas, text and container in one.
        // popUpCharacter points at the Spin tween, the one a level up is expected to play. The
        // tweens have autoplay off, so one that is playing was started by the code under test.
        assets.write("level.json", R"({"objects": [)" +
                                       sceneManagers(R"("upGradeClip": "sounds/Upgrade", "hurdleClip": "sounds/Hurdle",
                                         "enemyEatClip": "sounds/EnemyEat")") +
                                       R"(,
          {"name": "Forms", "components": [{"type": "SpiderUpgradeManager", "profiles": "data/forms"}]},
          {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "UIHandler", "progressionBar": "Canvas/GrowthBar",
            "barSprite": "Canvas/GrowthBar"}],
           "children": [{"name": "GrowthBar", "components": [{"type": "Image", "fillMethod": "Horizontal", "color": "#00ff00"},
             {"type": "TweenAnimation", "id": "Rotate", "animationType": "LocalRotate", "endValue": [0, 0, 10],
              "duration": 0.1, "autoplay": false},
             {"type": "GrowthFeedback", "fill": "Canvas/GrowthBar", "trail": "Canvas/GrowthBar/Trail"}],
             "children": [{"name": "Trail", "components": [{"type": "Image", "fillMethod": "Horizontal", "fillAmount": 0}]}]}]},
          {"name": "Spider", "components": [{"type": "SpiderHandler", "insectHolder": "Spider/Holder",
            "visual": "Spider/Holder", "levelCanvus": "Spider/Badge", "levelText": "Spider/Badge", "levelContainer": "Spider/Badge",
            "popUpCharacter": "Spider/Spin", "shakeCharacter": "Spider/Hit", "spinCharacter": "Spider/Pop",
            "eatParticle": "Spider/Eat", "upGrade": "Spider/Eat", "shieldParticle": "Spider/Shield",
            "sPiderCanvusDataSheet": "data/badges", "growthFeedback": "Canvas/GrowthBar"}],
           "children": [{"name": "Holder"}, {"name": "Eat", "components": [{"type": "ParticleSystem", "playOnAwake": false}]},
             {"name": "Shield", "active": false},
             {"name": "Badge", "components": [{"type": "Text"}, {"type": "TweenAnimation", "animationType": "UniformScale",
               "endValue": [1.2, 0, 0], "duration": 0.1, "autoplay": false}]},
             {"name": "Spin", "components": [{"type": "TweenAnimation", "id": "Spin", "animationType": "LocalRotate",
               "endValue": [0, 360, 0], "duration": 0.2, "autoplay": false}]},
             {"name": "Hit", "components": [{"type": "TweenAnimation", "id": "Hit", "animationType": "LocalMove",
               "endValue": [0.2, 0, 0], "duration": 0.2, "autoplay": false}]},
             {"name": "Pop", "components": [{"type": "TweenAnimation", "id": "Pop", "animationType": "UniformScale",
               "endValue": [1.2, 0, 0], "duration": 0.2, "autoplay": false}]}]}]})");
        engine().loadScene(0);
        frames(1);
        spider = engine().find("Spider")->getComponent<SpiderHandler>();
        bar = engine().find("Canvas/GrowthBar")->getComponent<engine::Image>();
        trail = engine().find("Canvas/GrowthBar/Trail")->getComponent<engine::Image>();
        feel = engine().find("Canvas/GrowthBar")->getComponent<GrowthFeedback>();
        GameManagers::onLevelFail.add([this] { ++fails; });
    }
    /// Starts the run at level (0-based) with the bar at fill.
    void start(int level, float fill) {
        // The enum counts from 0 while currentLevelCount and the badge count from 1, so start(0,
        // ...) shows 01.
        spider->UpdateCharacter(static_cast<SpiderLevel>(level));
        // Written straight to the image, past UpdateBar, so the starting value sets off no tween
        // and no level check.
        bar->setFillAmount(fill);
        frames(1);
    }
    /// One feeding (+0.25) or hit (-0.25), then time for its tween and check.
    void feed(float amount, int afterFrames = 12) {
        // The default of twelve frames is 0.2 s, enough for the bar's tween to end and for the
        // level check behind it to run.
        spider->UpdateBar(amount);
        frames(afterFrames);
    }
    std::string formName() const { return spider->currentInsect ? spider->currentInsect->name() : "none"; }
    int clips(const std::string& clip) const {
        // Counts the one-shot requests recorded for the Effect source under this exact clip name,
        // so it tells what was asked for and how often.
        int n = 0;
        for (auto& r : engine::audio().recorder()->requestsFrom("Effect", engine::AudioRequestKind::OneShot))
            n += r.clip == clip;
        return n;
    }
    std::string badge() const { return spider->levelText->text; }

    SpiderHandler* spider = nullptr;
    engine::Image* bar = nullptr;
    engine::Image* trail = nullptr;
    GrowthFeedback* feel = nullptr;
    int fails = 0;
};

TEST_F(SpiderHandlerTest, FourFeedingsRaiseTheLevelOnceAndSwapTheForm) {
    start(0, 0.0f);
    ASSERT_EQ(formName(), "Form1");
    // Three steps of 0.25 reach 0.75 and change no level; the fourth fills the bar to 1, which
    // raises the level and empties the bar.
    for (int i = 0; i < 3; ++i) feed(0.25f);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.75f);
    EXPECT_EQ(spider->currentLevelCount, 1);
    feed(0.25f);
    EXPECT_EQ(spider->currentSpiderLevel, SpiderLevel::SpiderLevel2);
    EXPECT_EQ(spider->currentLevelCount, 2);
    EXPECT_EQ(bar->fillAmount(), 0.0f);
    EXPECT_EQ(formName(), "Form2");
    EXPECT_EQ(spider->insectHolder->childCount(), 1) << "the old form is gone";
    EXPECT_EQ(badge(), "02");
    EXPECT_EQ(spider->levelCanvas->transform().localPosition(), glm::vec3(0, 2, 0));
    EXPECT_EQ(clips("sounds/Upgrade"), 1);
    // The level rises only when the bar's tween ends, so the 0.2 s spin is still under way when
    // feed returns after its 0.2 s.
    EXPECT_TRUE(engine().find("Spider/Spin")->getComponent<engine::TweenAnimation>()->isPlaying()) << "spin";
}

TEST_F(SpiderHandlerTest, HitsLowerTheLevelAndAnEmptyBarAtTheLowestLevelFailsOnce) {
    start(1, 0.25f);
    // 0.25 - 0.25 empties the bar, which costs a level. The bar then restarts at 0.99, just below
    // the full value that would raise the level again.
    feed(-0.25f);
    EXPECT_EQ(spider->currentLevelCount, 1);
    EXPECT_EQ(formName(), "Form1");
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.99f);
    EXPECT_EQ(clips("sounds/Upgrade"), 0) << "a level down is silent";
    // 0.99 + 0.25 goes past full, so a single feeding wins back the level that was lost.
    feed(0.25f);
    EXPECT_EQ(spider->currentLevelCount, 2) << "the next eat levels up again";
    EXPECT_EQ(bar->fillAmount(), 0.0f);
    feed(-0.25f);
    EXPECT_EQ(spider->currentLevelCount, 1) << "an empty bar right after a level up lowers at once";

    // At the lowest level there is no level left to lose, so an empty bar ends the run instead.
    bar->setFillAmount(0.0f);
    feed(-0.25f);
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(GameManagers::gameState, GameState::Fail);
    EXPECT_FALSE(spider->currentInsect->activeSelf()) << "the model is hidden";
    EXPECT_TRUE(logged(engine::LogLevel::Info, "fail"));
    // Three hits have landed by now, yet the clip was requested once: it belongs to the fail, not
    // to a level down.
    EXPECT_EQ(clips("sounds/Hurdle"), 1);
    EXPECT_EQ(spider->currentLevelCount, 1) << "the fail screen reads 01, not 00";
    feed(-0.25f);
    EXPECT_EQ(fails, 1) << "a second empty bar does not fail the run again";
}

// A creature and a hurdle within a tenth of a second of travel: the creature's bar step ends
// after the hurdle failed the run, and so does a hit's.
TEST_F(SpiderHandlerTest, BarStepsStopWhenTheRunFails) {
    // Both steps would matter if they ran to their end: 0.75 + 0.25 would raise the level, and
    // 0.25 - 0.25 at the lowest level would fail the run by itself.
    for (float step : {0.25f, -0.25f}) {
        SCOPED_TRACE(step);
        engine().loadScene(0);
        frames(1);
        // The load has replaced the scene's objects, so the pointers taken in SetUp must be
        // fetched again.
        spider = engine().find("Spider")->getComponent<SpiderHandler>();
        bar = engine().find("Canvas/GrowthBar")->getComponent<engine::Image>();
        trail = engine().find("Canvas/GrowthBar/Trail")->getComponent<engine::Image>();
        feel = engine().find("Canvas/GrowthBar")->getComponent<GrowthFeedback>();
        fails = 0;
        // The listener is added anew after each load. The expected count of 1 also relies on the
        // one from SetUp no longer being called, or a single fail would count twice.
        GameManagers::onLevelFail.add([this] { ++fails; });
        start(0, step > 0 ? 0.75f : 0.25f);
        spider->UpdateBar(step);
        // Three frames are 0.05 s, so the fail lands while the bar is still moving.
        frames(3);
        GameManagers::changeGameState(GameState::Fail); // the hurdle
        spider->currentInsect->setActive(false);
        const float failedAt = bar->fillAmount();
        spider->UpdateBar(step); // a creature touched in the same step
        frames(20);
        EXPECT_EQ(fails, 1);
        EXPECT_FLOAT_EQ(bar->fillAmount(), failedAt) << "the bar stays where the fail left it";
        EXPECT_EQ(spider->currentLevelCount, 1);
        EXPECT_FALSE(spider->currentInsect->activeSelf()) << "the dead spider's form stays hidden";
        // The fail came from the state change and not from an empty bar, so even the Hurdle clip
        // must not be requested here.
        EXPECT_EQ(clips("sounds/Upgrade") + clips("sounds/Hurdle"), 0);
    }
}

TEST_F(SpiderHandlerTest, TwoEatsInOneTweenLevelUpOnceAndKeepTheEmptiedBar) {
    start(0, 0.75f);
    // The second eat arrives while the first is still filling the bar, and both aim at a full one.
    // Only one may raise the level, and what is left of the tweens must not refill the bar that
    // the level up emptied.
    spider->UpdateBar(0.25f);
    frames(3); // 0.05 s
    spider->UpdateBar(0.25f);
    frames(20);
    EXPECT_EQ(spider->currentLevelCount, 2);
    EXPECT_EQ(bar->fillAmount(), 0.0f);
    EXPECT_EQ(clips("sounds/Upgrade"), 1);

    // Two eats on a half bar: the second tween starts where the first has got to, each checks.
    bar->setFillAmount(0.25f);
    spider->UpdateBar(0.25f);
    frames(3);
    const float between = bar->fillAmount();
    spider->UpdateBar(0.25f);
    frames(20);
    EXPECT_GT(between, 0.25f);
    // With between at 0.375, for instance, the bar ends at 0.625 and not at the 0.75 that two
    // complete feedings would add up to.
    EXPECT_NEAR(bar->fillAmount(), std::min(between + 0.25f, 1.0f), 1e-5);
    EXPECT_EQ(spider->currentLevelCount, 2);
}

TEST_F(SpiderHandlerTest, BadgeNumbersPositionsAndFormsPastTheSheet) {
    struct Case {
        int level;
        const char* text;
        const char* form;
        glm::vec3 badgeAt;
    };
    // A level below the first is held at the first. Past the three entries of the sheets the last
    // form and the last badge position stay, while the number goes on counting to 07 and 10.
    for (const Case& c : {Case{-3, "01", "Form1", {0, 1, 0}}, Case{2, "03", "Form3", {0, 3, 0}},
                          Case{6, "07", "Form3", {0, 3, 0}}, Case{9, "10", "Form3", {0, 3, 0}}}) {
        SCOPED_TRACE(c.level);
        spider->UpdateCharacter(static_cast<SpiderLevel>(c.level));
        frames(1);
        EXPECT_EQ(badge(), c.text);
        EXPECT_EQ(formName(), c.form);
        EXPECT_EQ(spider->levelCanvas->transform().localPosition(), c.badgeAt);
        // The count from 1 and the enum from 0 must stay in step, also after a request outside the
        // range.
        EXPECT_EQ(spider->currentLevelCount, static_cast<int>(spider->currentSpiderLevel) + 1);
    }
}

TEST_F(SpiderHandlerTest, AWornFormHasNoTriggerNoBodyAndNoBadgeOfItsOwn) {
    start(2, 0.0f);
    engine::GameObject& form = *spider->currentInsect;
    // Passing true takes in inactive objects as well, so parts that were merely hidden would still
    // be found: the collider and the body have to be gone.
    EXPECT_TRUE(form.getComponentsInChildren<engine::Collider>(true).empty());
    EXPECT_TRUE(form.getComponentsInChildren<engine::Rigidbody>(true).empty());
    // The form's own badge, unlike its collider and body, stays in place and is only made
    // inactive, so the spider's badge is the one on show.
    EXPECT_FALSE(form.getComponentInChildren<HealthUIHandler>(true)->gameObject().activeSelf());
    EXPECT_EQ(form.transform().localPosition(), glm::vec3(0.0f));
}

TEST_F(SpiderHandlerTest, LevelChangesAndBoostersTellListenersTheLevel) {
    std::vector<SpiderLevel> heard;
    SpiderHandler::onCharacterUpgrade.add([&](SpiderLevel l) { heard.push_back(l); });
    start(4, 0.0f);
    spider->ApplyShieldBooster();
    EXPECT_TRUE(spider->shieldParticle->activeSelf());
    spider->ResetShieldBooster();
    EXPECT_FALSE(spider->shieldParticle->activeSelf());
    spider->ApplySpecialBooster();
    // The four entries come from UpdateCharacter inside start, the shield's beginning, its end and
    // the special booster. Level index 4 is SpiderLevel5, and each call passes on that current
    // level.
    EXPECT_EQ(heard, std::vector<SpiderLevel>(4, SpiderLevel::SpiderLevel5));
}

TEST_F(SpiderHandlerTest, TheFormFactorySurvivesLoadsAndALaterOneStaysIdle) {
    SpiderUpgradeManager* first = SpiderUpgradeManager::Instance().get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->profilesDictionary.size(), 3u);
    engine().loadScene(0);
    frames(2);
    // The same address after the load means the first factory outlived its scene. The loaded scene
    // brings a component of its own, which makes two, but Instance() must go on returning the
    // first.
    EXPECT_EQ(SpiderUpgradeManager::Instance().get(), first);
    EXPECT_EQ(engine::findObjectsOfType<SpiderUpgradeManager>().size(), 2u);
    SpiderHandler* next = engine().find("Spider")->getComponent<SpiderHandler>();
    // The handler of the new scene has to get its form by way of the factory that survived from
    // the old one.
    next->UpdateCharacter(SpiderLevel::SpiderLevel2);
    EXPECT_EQ(next->currentInsect->name(), "Form2");
}

TEST_F(SpiderHandlerTest, EatingAtTheEndPointSwallowsWithoutFeeding) {
    // A half-full bar leaves room to see a feeding: EndEatAnimation must leave it at 0.5, while
    // EatAnimation further down adds 0.25.
    start(0, 0.5f);
    engine::GameObject* prey = engine().createObject("Prey");
    spider->EndEatAnimation(*prey);
    frames(30);
    EXPECT_FALSE(prey->activeSelf());
    EXPECT_EQ(bar->fillAmount(), 0.5f);
    EXPECT_EQ(clips("sounds/EnemyEat"), 1);
    EXPECT_NEAR(spider->visual->transform().localPosition().y, 0.0f, 1e-4) << "up and back down";

    engine::GameObject* food = engine().createObject("Food");
    spider->EatAnimation(*food);
    frames(30);
    EXPECT_FALSE(food->activeSelf());
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.75f);
}

} // namespace

namespace {

// A hurt reads as a loss even when the level-down rule refills the bar: the fill flashes red, a
// red trail over the lost part drains down from the old value, and on a level down the badge
// counts down from the old number; then everything is back to its own colours.
TEST_F(SpiderHandlerTest, AHurtFlashesTheBarDrainsARedTrailAndCountsTheBadgeDown) {
    struct Case {
        const char* what;
        int level;
        float fill;
        float barAfter;
        std::vector<std::string> badges; // at 0.1 s, 0.25 s and 1 s after the hit
    };
    // Level index 1 reads 02 and index 2 reads 03. In the second case 0.25 - 0.25 empties the bar,
    // so the level falls and the bar refills to 0.99, yet the badge still reads 03 after 0.25 s
    // and turns to 02 later.
    const std::vector<Case> cases = {
        {"a plain loss", 1, 0.75f, 0.5f, {"02", "02", "02"}},
        {"a level down", 2, 0.25f, 0.99f, {"03", "03", "02"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(c.level, c.fill);
        // Read before the hit, while the fill still has its own colour, so the end of the flash
        // can be compared with it.
        const engine::Color green = bar->color;
        spider->UpdateBar(-0.25f);
        // The three waits add up to 6, 15 and 60 frames after the hit, which are the 0.1 s, 0.25 s
        // and 1 s of the badges list.
        frames(6);
        EXPECT_FLOAT_EQ(trail->fillAmount(), c.fill) << "the trail holds the old value";
        EXPECT_GT(bar->color.r, 0.5f) << "the green fill is flashing red";
        EXPECT_EQ(badge(), c.badges[0]);
        frames(9);
        // Together with the next check this puts the trail strictly between the old value and the
        // old value less 0.25: it has begun to fall but has not arrived.
        EXPECT_LT(trail->fillAmount(), c.fill) << "draining";
        EXPECT_GT(trail->fillAmount(), c.fill - 0.25f);
        EXPECT_EQ(badge(), c.badges[1]);
        frames(45);
        EXPECT_FLOAT_EQ(bar->fillAmount(), c.barAfter);
        // After the plain loss the bar rests at 0.5, yet the trail must read 0, so it is cleared
        // when it arrives and not left lying behind the fill.
        EXPECT_EQ(trail->fillAmount(), 0.0f) << "drained down to the new value, the trail is gone";
        EXPECT_EQ(bar->color, green);
        EXPECT_EQ(badge(), c.badges[2]);
        EXPECT_EQ(spider->levelText->color, engine::Color{}) << "the badge is back to its colour";
    }
}

// A level up pops: the new form arrives smaller, overshoots, settles at its own size, and the
// upgrade burst plays with the Upgrade clip. A level up during a count-down ends it.
TEST_F(SpiderHandlerTest, ALevelUpPunchesTheNewFormInWithABurst) {
    start(1, 0.25f);
    spider->UpdateBar(-0.25f);
    // Eight frames are enough for the level to fall, but the count-down is still running: the test
    // above finds the old number on the badge even after 0.25 s.
    frames(8);
    ASSERT_EQ(spider->currentLevelCount, 1);
    feed(0.25f, 1);
    frames(6); // the bar tween has ended: level up
    ASSERT_EQ(spider->currentLevelCount, 2);
    EXPECT_EQ(badge(), "02") << "the count-down gave way to the new number";
    // The old number that the count-down started from is 02 as well, so the text alone could not
    // tell the two apart; the restored colour shows that the count-down has ended.
    EXPECT_EQ(spider->levelText->color, engine::Color{});
    EXPECT_TRUE(spider->upgrade->isAlive()) << "the upgrade burst";
    // The punch scales the holder and not the form inside it, so the holder's scale is the one to
    // follow, and it must return to 1.
    const float arrived = spider->insectHolder->localScale().x;
    EXPECT_LT(arrived, 1.0f);
    float largest = arrived;
    for (int i = 0; i < 30; ++i) {
        // The scale is sampled once a frame for half a second. The true peak may fall between two
        // frames, hence the tolerance of 0.05 on punchScale.
        frames(1);
        largest = std::max(largest, spider->insectHolder->localScale().x);
    }
    EXPECT_NEAR(largest, feel->punchScale, 0.05f);
    EXPECT_FLOAT_EQ(spider->insectHolder->localScale().x, 1.0f);
    // The level both fell and rose in this test, and only the rise may request the clip.
    EXPECT_EQ(clips("sounds/Upgrade"), 1);
}

} // namespace
