/*
 * Moves the spider into a creature or food and checks the outcome through sounds, haptic pulses,
 * coins, the badge and the growth bar. loadCreature comes first, since it adds the objects to the
 * TrackTest scene and sets the creature pointer. The tests count levels from 0, while level names
 * and the badge count from 1.
 */
#include "game/economy/currency_manager.h"
#include "game/level/food.h"
#include "game/level/spider_enemy.h"
#include "tests/game/level/track_fixture.h"

#include <fmt/format.h>

using namespace game;

namespace {

// A creature of level `level` (0-based) 10 units ahead with a badge, and food worth 3 coins 20 units ahead.
class SpiderEnemyTest : public TrackTest {
protected:
    // Level 4 becomes SpiderLevel5 and the badge 05. The text starts with a comma because load
    // appends it to the scene's object list. With the spider's radius of 0.5, contact begins
    // within 1.4 units of the creature and 1.2 of the apple, so objects 10 apart are met
    // separately.
    void loadCreature(int level) {
        load(fmt::format(R"(,
          {{"name": "Creature", "position": [0, 0, -10], "components": [{{"type": "SpiderEnemy", "_level": "SpiderLevel{}"}},
            {{"type": "SphereCollider", "isTrigger": true, "radius": 0.9}}],
           "children": [{{"name": "Visual"}}, {{"name": "Badge", "components": [{{"type": "HealthUIHandler",
             "levelTextCount": "Creature/Badge/Number", "levelText": "Creature/Badge/Caption"}}],
             "children": [{{"name": "Number", "components": [{{"type": "Text"}}]}},
                          {{"name": "Caption", "components": [{{"type": "Text"}}]}}]}}]}},
          {{"name": "Apple", "position": [0, 0, -20], "components": [{{"type": "Food", "cashAmount": 3}},
            {{"type": "SphereCollider", "isTrigger": true, "radius": 0.7}}]}})",
                         level + 1));
        creature = engine().find("Creature")->getComponent<SpiderEnemy>();
    }
    std::string badgeText() { return engine().find("Creature/Badge/Number")->getComponent<engine::Text>()->text; }
    engine::Color badgeColour() { return engine().find("Creature/Badge/Number")->getComponent<engine::Text>()->color; }
    SpiderEnemy* creature = nullptr;
};

TEST_F(SpiderEnemyTest, ASpiderOfTheCreaturesLevelOrAboveEatsItAndAWeakerOneIsHitOnce) {
    struct Case {
        int spiderLevel, creatureLevel;
        bool eaten;
    };
    // Covers the equal level, which still eats, one above, one below and a wide gap.
    for (const Case& c : {Case{4, 4, true}, Case{7, 4, true}, Case{3, 4, false}, Case{0, 12, false}}) {
        SCOPED_TRACE(fmt::format("spider {} creature {}", c.spiderLevel, c.creatureLevel));
        engine_.reset();
        loadCreature(c.creatureLevel);
        EXPECT_EQ(badgeText(), fmt::format("{:02}", c.creatureLevel + 1)) << "the badge shows the level from 1";
        // Set after loading and before the move, because the levels are compared on contact.
        growth->currentSpiderLevel = static_cast<SpiderLevel>(c.spiderLevel);
        moveSpiderTo({0, 0, -10});
        EXPECT_TRUE(creature->canHit);
        EXPECT_EQ(creature->spiderHandler.get(), growth);
        EXPECT_EQ(engine().find("Creature") == nullptr, c.eaten);
        EXPECT_EQ(clips(), (std::vector<std::string>{c.eaten ? "sounds/EnemyEat" : "sounds/HighLevel"}));
        EXPECT_EQ(engine::haptics().recorder()->pulses().size(), 1u);
        EXPECT_EQ(CurrencyManager::Instance()->CollectedCoins, 0) << "creatures pay no coins";
        // The bar starts at 0.5, so eating adds a quarter and being hit takes one away.
        EXPECT_FLOAT_EQ(barAfterTweens(), c.eaten ? 0.75f : 0.25f);
        // Moving away and back makes a second contact, which must add neither a sound nor a change
        // of the bar.
        moveSpiderTo({0, 0, 0});
        moveSpiderTo({0, 0, -10});
        EXPECT_EQ(clips().size(), 1u) << "running into it again does nothing";
        EXPECT_FLOAT_EQ(barAfterTweens(), c.eaten ? 0.75f : 0.25f);
    }
}

TEST_F(SpiderEnemyTest, AContactThatIsNotTheSpiderUsesUpTheCreaturesOneContact) {
    // A level 0 creature can be eaten by a spider of any level, so its survival below shows that
    // the rock used up the contact.
    loadCreature(0);
    engine::GameObject* rock = engine().createObject("Rock");
    rock->addComponent<engine::Rigidbody>()->setIsKinematic(true);
    rock->addComponent<engine::SphereCollider>();
    rock->transform().setPosition({0, 0, -10});
    frames(3);
    EXPECT_TRUE(creature->canHit);
    moveSpiderTo({0, 0, -10});
    EXPECT_TRUE(engine().find("Creature")) << "not eaten";
    EXPECT_TRUE(clips().empty());
}

TEST_F(SpiderEnemyTest, BoostersHoldTheLevelAtZeroAndGiveTheFirstSavedLevelBack) {
    loadCreature(12);
    creature->Reset(); // an exit without an enter keeps the creature's own level
    EXPECT_EQ(creature->Level(), SpiderLevel::SpiderLevel13);
    creature->SetEatable();
    // The second call must not save the held level 0 over the real 12, or Reset would have nothing
    // to give back.
    creature->SetEatable(); // a second booster before the first ends
    EXPECT_EQ(creature->Level(), SpiderLevel::SpiderLevel1);
    EXPECT_EQ(creature->aiLevel, 12);
    // The argument is the spider's level. Held at 0 the creature is green for a level 0 spider;
    // back at 12 it is red for 0 and green for 12.
    creature->UpdateText(SpiderLevel::SpiderLevel1);
    EXPECT_EQ(badgeColour(), (engine::Color{0, 1, 0, 1})) << "green: eatable now";
    creature->Reset();
    EXPECT_EQ(creature->Level(), SpiderLevel::SpiderLevel13);
    creature->UpdateText(SpiderLevel::SpiderLevel1);
    EXPECT_EQ(badgeColour(), (engine::Color{1, 0, 0, 1})) << "red again once the booster ended";
    creature->UpdateText(SpiderLevel::SpiderLevel13);
    EXPECT_EQ(badgeColour(), (engine::Color{0, 1, 0, 1})) << "green once the spider reached its level";

    creature->SetEatable();
    moveSpiderTo({0, 0, -10});
    EXPECT_FALSE(engine().find("Creature")) << "a level 0 spider eats a held level 12 creature";
}

TEST_F(SpiderEnemyTest, FoodPaysItsCoinsOnceAndVanishes) {
    loadCreature(0);
    // The position is set directly, so the spider does not touch the creature at z = -10 on its
    // way to the apple.
    moveSpiderTo({0, 0, -20});
    EXPECT_FALSE(engine().find("Apple"));
    EXPECT_EQ(CurrencyManager::Instance()->CollectedCoins, 3);
    EXPECT_EQ(clips(), (std::vector<std::string>{"sounds/Food"}));
    EXPECT_FLOAT_EQ(
        engine::audio().recorder()->requestsFrom("Effects", engine::AudioRequestKind::OneShot)[0].volumeScale, 0.5f);
    moveSpiderTo({0, 0, 0});
    moveSpiderTo({0, 0, -20});
    EXPECT_EQ(CurrencyManager::Instance()->CollectedCoins, 3);
    // Still the starting half, unlike the quarter gained from a creature.
    EXPECT_FLOAT_EQ(barAfterTweens(), 0.5f) << "food never feeds the growth bar";
}

} // namespace
