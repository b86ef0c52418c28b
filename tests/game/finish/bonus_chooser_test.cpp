/*
 * Plays the end-of-run bonus panel from start to finish: coins are collected, a needle over one of
 * three zones picks the multiplier, a claim pays the bonus, icons fly and the next scene loads.
 * The chooser reads the collected coins when the panel comes up, so they must be collected before
 * that. Direct and ad claims share one payout, and the first claim closes the way for later ones.
 * Tests either let the needle sweep or place it by hand, then compare the reward text, the
 * balance, the saved coins and the number of icons.
 */
#include "game/core/game_managers.h"
#include "game/economy/currency_manager.h"
#include "game/finish/bonus_chooser.h"
#include "platform/audio.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/runner_scene.h"
#include "tests/support/synth_wav.h"

#include <fmt/format.h>

using namespace game;

namespace {

// A complete panel: the wallet with its counter, three zones side by side (x2, x3, x4, 300 wide),
// the needle that sweeps across them and the claim control. The panel is shown by the test, as
// the screen flow would, after the run's coins were collected.
class BonusChooserTest : public EngineTest {
protected:
    // With sweep true the needle's tween starts by itself. With false it stays where the test puts
    // it, which makes the zone exact.
    void load(bool sweep) {
        assets.write("build.json", R"({"scenes": [{"index": 0, "name": "Level", "file": "level"},
          {"index": 1, "name": "Next", "file": "next"}, {"index": 2, "name": "Skins", "file": "next"}]})");
        assets.write("next.json", R"({"objects": []})");
        // Each icon ticks when it is spawned, so the test can count the icons flown.
        writeTestWav(assets, "sounds/tick", 0.01);
        assets.write("templates/coin.json", R"({"name": "CoinIcon", "components": [{"type": "RectTransform"},
          {"type": "Image"}, {"type": "AudioSource", "clip": "sounds/tick"}]})");
        std::string zones;
        // The same string names the zone object and selects its multiplier, and the sweep test
        // finds the labels by it, so the spelling "Tree" has to agree in all three places.
        const char* kinds[] = {"Two", "Tree", "Four"};
        // The centres are -300, 0 and 300 and the zones are 300 wide, so they cover -450 to 450
        // with no gaps. Every zone ends in a comma because the needle follows them in the bar's
        // list of children.
        for (int i = 0; i < 3; ++i)
            zones += fmt::format(R"({{"name": "Zone{0}", "components": [{{"type": "RectTransform",
              "anchoredPosition": [{1}, 0], "sizeDelta": [300, 100]}}, {{"type": "TriggerArea"}},
              {{"type": "BarMultipliers", "bonusMultiplier": "{0}", "bounceAnim": "Canvas/Panel/Bar/Zone{0}/Label"}}],
              "children": [{{"name": "Label", "components": [{{"type": "RectTransform"}},
                {{"type": "TweenAnimation", "animationType": "UniformScale", "endValue": [2, 2, 2], "duration": 10,
                  "autoplay": false}}]}}]}},)",
                                 kinds[i], -300 + 300 * i);
        // Doubled braces are literal ones for the formatter; the two real slots are {0} for the
        // zones and {1} for the needle's autoplay. The zones come in as an argument, so their
        // braces are not parsed again. The "100" in the Coins text is the balance the wallet
        // starts from, on which the totals in the tests build.
        assets.write("level.json", fmt::format(R"({{"objects": [
          {{"name": "GameManagers", "components": [{{"type": "GameManagers"}}]}},
          {{"name": "SceneHandler", "components": [{{"type": "SceneHandler"}}]}},
          {{"name": "AdFilter", "components": [{{"type": "RewardAdFilter"}}]}},
          {{"name": "Haptics", "components": [{{"type": "ViberationManager"}}]}},
          {{"name": "Audio", "components": [{{"type": "SoundHandler", "effectSource": "Audio/Effect"}}],
            "children": [{{"name": "Effect", "components": [{{"type": "AudioSource", "playOnAwake": false}}]}}]}},
          {{"name": "Wallet", "components": [{{"type": "CurrencyManager", "coinText": "Canvas/Coins",
            "sceneHandler": "SceneHandler"}}]}},
          {{"name": "Canvas", "components": [{{"type": "Canvas"}}, {{"type": "IconsAnimator",
            "coinIcon": "templates/coin", "coinIconRef": "Canvas/Coins", "MainspawnPos": "Canvas/Spawn",
            "parentCanvasPanel": "Canvas"}}],
           "children": [
            {{"name": "Coins", "components": [{{"type": "RectTransform"}}, {{"type": "Text", "text": "100"}}]}},
            {{"name": "Spawn", "components": [{{"type": "RectTransform"}}]}},
            {{"name": "Panel", "active": false, "components": [{{"type": "RectTransform"}}], "children": [
              {{"name": "Reward", "components": [{{"type": "RectTransform"}}, {{"type": "Text"}}]}},
              {{"name": "Bar", "components": [{{"type": "RectTransform", "sizeDelta": [900, 100]}}], "children": [
                {0}
                {{"name": "Needle", "position": [-420, 0, 0], "components": [{{"type": "RectTransform",
                  "anchoredPosition": [-420, 0], "sizeDelta": [10, 120]}}, {{"type": "TriggerArea"}},
                  {{"type": "TweenAnimation", "animationType": "LocalMove", "endValue": [420, 0, 0], "duration": 3,
                    "ease": "Linear", "loops": -1, "loopType": "Yoyo", "autoplay": {1}}},
                  {{"type": "BonusChoser", "multiplierText": "Canvas/Panel/Reward", "claim": "Canvas/Panel/Claim",
                    "adClaim": "Canvas/Panel/AdClaim"}}]}}]}},
              {{"name": "Claim", "components": [{{"type": "RectTransform", "anchoredPosition": [0, 400],
                "sizeDelta": [400, 150]}}, {{"type": "Image"}}, {{"type": "Button", "clickBindings": [
                {{"target": "Canvas/Panel/Bar/Needle", "component": "BonusChoser", "action": "StopAnimation"}}]}}]}},
              {{"name": "AdClaim", "components": [{{"type": "RectTransform", "anchoredPosition": [0, 600],
                "sizeDelta": [400, 150]}}, {{"type": "Image"}}, {{"type": "Button", "clickBindings": [
                {{"target": "Canvas/Panel/Bar/Needle", "component": "BonusChoser", "action": "GiveBonusCashAD"}}]}}]}}]}}]}}]}})",
                                               zones, sweep));
        engine().loadScene(0);
        frames(1);
    }
    // The run collects coins, then the complete panel comes up.
    void showPanel(int collected) {
        // Must come before the panel is activated: the chooser works out its rewards from the
        // coins collected by then.
        CurrencyManager::Instance()->CollectCoin(collected, true);
        // The panel starts inactive, so it is looked up with the search that includes inactive
        // objects. Once it is shown, the ordinary search finds the needle.
        engine().findIncludingInactive("Panel")->setActive(true);
        frames(1);
        needle = engine().find("Needle")->getComponent<BonusChooser>();
    }
    // Puts the needle over a zone (0 x2, 1 x3, 2 x4) and lets the interface pass see it.
    void moveNeedleTo(int zone) {
        // The centre of a zone is -300 + 300 * zone, so zone 2 lies at 300. The frame afterwards
        // is needed for the overlap to be noticed and the reward text to change.
        engine().find("Needle")->getComponent<engine::RectTransform>()->setAnchoredPosition({-300 + 300 * zone, 0});
        frames(1);
    }
    std::string reward() { return engine().find("Reward")->getComponent<engine::Text>()->text; }
    int balance() { return CurrencyManager::Instance()->Coins; }
    int iconsFlown() {
        int n = 0;
        // Filters on both kind and clip, so other sounds played in the scene are not counted as
        // icons.
        for (const auto& r : engine::audio().recorder()->requests())
            n += r.kind == engine::AudioRequestKind::Play && r.clip == "sounds/tick";
        return n;
    }
    BonusChooser* needle = nullptr;
};

TEST_F(BonusChooserTest, EachZoneShowsItsRewardAndTheClaimPaysItWithItsIcons) {
    // The bonus is the collected coins times the multiplier: 50 gives 100, 150 or 200. The icon
    // count follows the zone alone, 10, 20 or 30, so a run without coins still sends icons for a
    // bonus of 0.
    struct Case {
        int zone, collected;
        const char* text;
        int bonus, icons;
    } cases[] = {
        {0, 50, "REWARD: 100", 100, 10}, {1, 50, "REWARD: 150", 150, 20}, {2, 50, "REWARD: 200", 200, 30},
        {0, 0, "REWARD: 0", 0, 10},      {2, 0, "REWARD: 0", 0, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("zone {}, {} coins", c.zone, c.collected));
        // A fresh engine keeps the coins saved by one case out of the next, and the restarted
        // capture ties the logged coin line to this case.
        engine_.reset();
        engine::Log::startCapture();
        load(false);
        showPanel(c.collected);
        EXPECT_TRUE(logged(engine::LogLevel::Info, fmt::format("CollectedCoin{}", c.collected)));
        moveNeedleTo(c.zone);
        EXPECT_EQ(reward(), c.text);
        EXPECT_EQ(needle->cashSpawnCount, c.icons);
        // Taken after the collected coins went in: with 50 coins in the x2 zone it is 150, and the
        // claim raises it to 250.
        const int before = balance();
        engine().find("Claim")->getComponent<engine::Button>()->click();
        EXPECT_EQ(balance(), before + c.bonus) << "the bonus is credited at once";
        EXPECT_EQ(CurrencyManager::SavedCoins(), balance()) << "the bonus is saved at the claim";
        // Three seconds let the icons spawn and be counted; the scene change is checked after two
        // more.
        frames(60 * 3);
        EXPECT_EQ(iconsFlown(), c.icons);
        frames(60 * 2);
        EXPECT_EQ(engine().activeScene().name(), "Next") << "the wallet loads the next level";
        // The next scene has no objects and so no wallet to ask for a balance, which is why the
        // saved value is read here.
        EXPECT_EQ(CurrencyManager::SavedCoins(), 100 + c.collected + c.bonus);
    }
}
TEST_F(BonusChooserTest, TheRewardFollowsTheSweepingNeedleAndTheZoneUnderItBounces) {
    load(true);
    showPanel(50);
    auto bounce = [this](const char* zone) {
        return engine()
            .find(fmt::format("Canvas/Panel/Bar/Zone{}/Label", zone))
            ->getComponent<engine::TweenAnimation>()
            ->isPlaying();
    };
    // Starts with the text already on show. The needle begins at -420, inside the x2 zone, so the
    // first entry is "REWARD: 100".
    std::vector<std::string> shown{reward()};
    int middleFrames = 0;
    for (int frame = 0; frame < 60 * 6; ++frame) { // one sweep there and back
        frames(1);
        // Stores changes only, which reduces 360 frames to the five texts of one trip there and
        // back.
        if (reward() != shown.back()) shown.push_back(reward());
        // The zone reaches 150 to either side. Stopping at 100 leaves room for the needle's width
        // and for the frame or so in which neighbouring zones change over.
        if (std::abs(needle->transform().localPosition().x) < 100) { // well inside the x3 zone
            ++middleFrames;
            EXPECT_TRUE(bounce("Tree"));
            EXPECT_FALSE(bounce("Two")) << "a zone the needle left is rewound";
            EXPECT_FALSE(bounce("Four"));
        }
    }
    EXPECT_EQ(shown,
              (std::vector<std::string>{"REWARD: 100", "REWARD: 150", "REWARD: 200", "REWARD: 150", "REWARD: 100"}));
    // Guards the checks inside the loop, which would pass unnoticed if the needle had not crossed
    // the middle.
    EXPECT_GT(middleFrames, 0);
}

// A second claim, by a second press or by a rewarded ad granted after the direct claim, pays
// nothing and starts no second payout.
TEST_F(BonusChooserTest, OnlyTheFirstClaimPaysAndTheNeedleStopsWhereItStands) {
    load(true);
    showPanel(40);
    frames(60 * 2); // well into the x3 zone
    ASSERT_EQ(reward(), "REWARD: 120");
    engine::Button* claim = engine().find("Claim")->getComponent<engine::Button>();
    const int before = balance();
    claim->click();
    const glm::vec3 stoppedAt = needle->transform().localPosition();
    EXPECT_FALSE(claim->interactable());
    // With its trigger area off the needle no longer reports zones, so the reward stays at the
    // claimed value.
    EXPECT_FALSE(needle->getComponent<engine::TriggerArea>()->enabled());
    // Tries the button again, then the method through the singleton and through the pointer. The
    // direct calls go past the disabled button, so the chooser itself has to remember that it has
    // paid.
    claim->click();
    BonusChooser::Instance()->ClaimBonus();
    needle->ClaimBonus();
    EXPECT_EQ(balance(), before + 120);
    // The sweep loops without end, so an unchanged position after three seconds means that the
    // tween was really stopped.
    frames(60 * 3);
    EXPECT_EQ(needle->transform().localPosition(), stoppedAt);
    EXPECT_EQ(reward(), "REWARD: 120");
    // The x3 zone sends 20 icons; a second payout would have doubled that.
    EXPECT_EQ(iconsFlown(), 20) << "one payout's icons";
    frames(60 * 2);
    EXPECT_EQ(engine().activeScene().name(), "Next");
    // The starting 100, the 40 collected and the bonus of 40 * 3 = 120 make 260.
    EXPECT_EQ(CurrencyManager::SavedCoins(), 100 + 40 + 120);
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Warning), 0) << "no second scene load was asked for";
}

// The ad claim asks for a rewarded ad whose grant pays the same bonus; once the bonus is claimed,
// by either control, the ad claim goes inert and asks for no ad at all.
TEST_F(BonusChooserTest, TheAdClaimShowsAnAdThatPaysTheBonusAndNoAdOnceClaimed) {
    // Runs once with the ad claim pressed first and once with the direct claim, since either has
    // to shut the ad claim.
    for (const char* first : {"AdClaim", "Claim"}) {
        SCOPED_TRACE(first);
        engine_.reset();
        // Created anew in each pass, so its count of shown ads starts again at 0.
        GrantingAds ads;
        load(false);
        showPanel(50);
        moveNeedleTo(1);
        const int before = balance();
        engine().find(first)->getComponent<engine::Button>()->click();
        EXPECT_EQ(ads.shown, std::string(first) == "AdClaim" ? 1 : 0);
        EXPECT_EQ(balance(), before + 150);
        engine::Button* adClaim = engine().find("AdClaim")->getComponent<engine::Button>();
        EXPECT_FALSE(adClaim->interactable());
        // Called directly because the button is already disabled: the method must refuse on its
        // own before it asks for an ad.
        needle->GiveBonusCashAD();
        EXPECT_EQ(ads.shown, std::string(first) == "AdClaim" ? 1 : 0) << "no ad for a bonus already paid";
        EXPECT_EQ(balance(), before + 150);
    }
}

TEST_F(BonusChooserTest, AClaimBeforeTheNeedleMetAZonePaysNothingAndStillMovesOn) {
    load(false);
    // Moved while the panel is still hidden. From its usual start at -420 the needle would touch
    // the x2 zone as soon as the panel came up; at 400 above the bar it meets none.
    engine().findIncludingInactive("Needle")->getComponent<engine::RectTransform>()->setAnchoredPosition({0, 400});
    showPanel(50);
    EXPECT_EQ(needle->value, 0);
    engine().find("Claim")->getComponent<engine::Button>()->click();
    // The starting 100 plus the 50 collected, with no bonus added because no zone has set a value.
    EXPECT_EQ(balance(), 150);
    frames(60 * 4);
    // No icons fly without a zone, yet the next level must still load, or the player would be
    // stuck on the panel.
    EXPECT_EQ(iconsFlown(), 0);
    EXPECT_EQ(engine().activeScene().name(), "Next");
    EXPECT_EQ(CurrencyManager::SavedCoins(), 150);
}

} // namespace
