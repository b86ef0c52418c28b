/*
 * Plays whole races in a simulated engine and checks what the race manager, the opponents and the
 * finish leave behind. Each test sets saved values first if it needs them, loads a scene through
 * loadRace, steps frames until something happens, then reads speeds, labels, positions and prefs.
 * The expected numbers come from the fixture's formulas: entry e of sheet s has speed 20 + s + e,
 * and the player's speed steps run from 5 to 9. The last test instead loads broken set-ups and
 * reads the captured log.
 */
#include "game/boosters/shield_boost.h"
#include "game/level/jump.h"
#include "tests/game/variants/race_fixture.h"

#include <algorithm>
#include <set>

using namespace game;

namespace {

int prefInt(const char* key) { return engine::prefs().getInt(key); }

} // namespace

TEST_F(RaceTest, RacesArePlayedInSheetOrderThenFromARandomRaceBelowTheLast) {
    struct Case {
        int saved;
        std::set<int> races; ///< the race that may be played
    };
    // With five sheets, saved values 0 and 2 name a sheet directly, while 5 and 9 lie past the end
    // and may give races 0 to 3, never the last one, 4.
    for (const Case& c : {Case{0, {0}}, Case{2, {2}}, Case{5, {0, 1, 2, 3}}, Case{9, {0, 1, 2, 3}}}) {
        engine().prefs().setInt("RacerProgress", c.saved);
        loadRace([&](Race& r) { r.sheets = 5; });
        // Loading stores the played race plus one, random picks included, so subtracting one
        // recovers which race was drawn.
        const int race = prefInt("RacerProgress") - 1;
        EXPECT_TRUE(c.races.count(race)) << "saved " << c.saved << " played " << race;
        EXPECT_EQ(engine::find("Racers/R1/Ai/Visual/Model/Badge/Number"), nullptr);
        EXPECT_EQ(racer(1)->animator->gameObject().name(), "Model") << "the model's animator";
        EXPECT_FALSE(engine::find("Racers/R1/Ai/Visual/Model")->transform().find("Badge")->gameObject().activeSelf());
        // For race 2 this expects 20 + 2 + 1 = 23.
        EXPECT_FLOAT_EQ(follower(2)->followSpeed, 20.0f + race + 1) << "sheet entry 1 drives slot 2";
        EXPECT_FLOAT_EQ(spider->splineMove->followSpeed, 5.0f + std::min(race, 4)) << "the race's speed step";
        // The key is the profile object's name followed by "moveSpeed", which keeps it apart from
        // the spider's own key checked next.
        EXPECT_EQ(prefInt("RaceSpeedmoveSpeed"), race) << "saved under the race profile's own name";
        EXPECT_EQ(prefInt("SpidermoveSpeed"), 0) << "the runner's bought speed is left alone";
    }
}

// Progress 1 alone would play race 1 with speeds 21 and 6, so 22 and 7 can only come from the
// switch.
TEST_F(RaceTest, TheTestSwitchPlaysItsRaceAndLeavesTheProgressAlone) {
    engine().prefs().setInt("RacerProgress", 1);
    loadRace([&](Race& r) { r.testIndex = 2; });
    EXPECT_EQ(prefInt("RacerProgress"), 1);
    EXPECT_FLOAT_EQ(follower(1)->followSpeed, 22.0f) << "race 2's first entry";
    EXPECT_FLOAT_EQ(spider->splineMove->followSpeed, 7.0f);
}

TEST_F(RaceTest, LabelsShowNamesFromTheStartAndPlacementsByDistanceToTheFinish) {
    loadRace();
    EXPECT_TRUE(engine::find("PlayerLabel")->activeSelf());
    // The sheet names this slot in the style of "Sheet0Racer2", so "Racer" must come from the
    // label's own Name.
    EXPECT_EQ(engine::find("Racers/R3/Ai/Label/Box/Name")->getComponent<engine::Text>()->text, "Racer")
        << "the designer's name replaces the sheet's at the start";
    frames(30);
    // Opponents run at 20+ and the player at 5: the fastest opponent (slot 3) leads.
    EXPECT_EQ(number("Racers/R3/Ai/Label"), "1");
    EXPECT_EQ(number("Racers/R2/Ai/Label"), "2");
    EXPECT_EQ(number("Racers/R1/Ai/Label"), "3");
    EXPECT_EQ(number("PlayerLabel"), "4");
    EXPECT_FLOAT_EQ(racer(1)->animator->speed, 2.0f);
}

// The podium: each arrival takes the next spot (the last once they run out), the third ends the
// race once, the level completes one second later exactly once, and later racers still jump.
TEST_F(RaceTest, TheThirdArrivalCompletesTheLevelOnceWithAShortPodiumToo) {
    for (int spots : {3, 2}) {
        loadRace([&](Race& r) { r.spots = spots; });
        int completions = 0;
        GameManagers::onLevelComplete.add([&completions] { ++completions; });
        while (!finish()->raceEnded()) frames(1);
        // The count goes on past the podium size: with two spots the race still needs a third
        // arrival to end.
        EXPECT_EQ(finish()->PlacementCount, 3) << spots << " spots";
        EXPECT_TRUE(logged(engine::LogLevel::Info, "JumpAi"));
        EXPECT_EQ(engine::find("Racers/R1")->getComponent<engine::SplineFollower>(), nullptr) << "its follower is gone";
        EXPECT_EQ(racer(1)->Rigidbody(), nullptr);
        EXPECT_FALSE(racer(1)->transform().find("Label/Box")->gameObject().activeSelf());
        moveSpiderTo({0, 0, -60}, 3); // within the second before the level closes
        EXPECT_EQ(finish()->PlacementCount, 4) << "the player still jumps";
        EXPECT_EQ(spider->transform().parent(), nullptr);
        EXPECT_FALSE(engine::find("PlayerLabel")->transform().find("Box")->gameObject().activeSelf());
        // Runs well past the one-second delay, so a repeated completion would be counted too.
        frames(90);
        EXPECT_EQ(completions, 1) << "the race ends once";
        // Spots stand 3 apart in x, so the last is S2 at (6, 2, -63) with three spots and S1 at
        // (3, 2, -63) with two. The third and fourth arrivals both end there.
        const glm::vec3 lastSpot = engine::find(fmt::format("EndPoint/S{}", spots - 1))->transform().position();
        EXPECT_NEAR(glm::distance(racer(1)->transform().position(), lastSpot), 0.0f, 0.01f) << "the slowest is third";
        EXPECT_NEAR(glm::distance(spider->transform().position(), lastSpot), 0.0f, 0.01f) << "the last spot again";
    }
}
TEST_F(RaceTest, AFailInTheLastSecondIsNotFollowedByACompletion) {
    loadRace();
    int completions = 0;
    GameManagers::onLevelComplete.add([&completions] { ++completions; });
    while (!finish()->raceEnded()) frames(1);
    // Falls between the third arrival and the delayed completion, which must then neither fire nor
    // replace the Fail state.
    GameManagers::changeGameState(GameState::Fail);
    frames(90);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(GameManagers::gameState, GameState::Fail);
}

TEST_F(RaceTest, ShieldsSpeedUpOnlyTheOpponentsStillRacing) {
    loadRace();
    auto* shield = engine::find("Shield")->getComponent<ShieldBoost>();
    while (!racer(3)->CanUpdate) frames(1); // the fastest has arrived
    const float before = follower(1)->followSpeed;
    // Racer 3 has already arrived while racer 1 still has its follower, so the boost has to cope
    // with both. Two boosts add up: 14 in total.
    shield->ApplyBooster();
    shield->ApplyBooster();
    EXPECT_FLOAT_EQ(follower(1)->followSpeed, before + 14.0f);
    GameManagers::changeGameState(GameState::Fail);
    EXPECT_FLOAT_EQ(follower(1)->followSpeed, 0.0f) << "a failed run stops them";
    // The fixture's tear-down fails the test on any error line, such as one from the arrived racer.
}

TEST_F(RaceTest, AThrownOpponentDriftsBackToTheMiddleOfItsFollower) {
    loadRace([](Race& r) {
        // Slot r is offset by 2 * r - 4, which puts slot 3 at x = 2, right over the pad. The
        // landing at x = 5 is off that line, and z = -35 leaves track before the finish at -60 for
        // drifting back.
        r.extra = R"(, {"name": "Pad", "position": [2, 0, -20], "components": [{"type": "Jump",
        "jumpTarget": "Landing", "jumpHight": 2, "jumpSpeed": 0.3}, {"type": "BoxCollider", "isTrigger": true,
        "size": [2, 2, 2]}]}, {"name": "Landing", "position": [5, 0, -35]})";
    });
    // Slot 3 rides 2 to the right of the track, over the pad.
    while (!racer(3)->Rigidbody()->isKinematic() || racer(3)->transform().position().z > -20.5f) frames(1);
    while (racer(3)->Rigidbody()->isKinematic()) frames(1); // landed, away from the middle
    // Measured relative to the moving follower, so zero is its middle however far the racer has
    // travelled.
    const float thrown = racer(3)->transform().localPosition().x;
    EXPECT_GT(std::abs(thrown), 0.5f);
    frames(30);
    EXPECT_LT(std::abs(racer(3)->transform().localPosition().x), std::abs(thrown) * 0.5f);
}

class RaceRefusalTest : public RaceTest {
protected:
    // Goes straight to EngineTest's tear-down, skipping the levels between, because these tests
    // log errors on purpose.
    void TearDown() override { EngineTest::TearDown(); }
};

TEST_F(RaceRefusalTest, BrokenRaceSetUpsAreRefusedWithOneLine) {
    struct Case {
        std::function<void(Race&)> tune;
        const char* says;
    };
    for (const Case& c : {Case{[](Race& r) { r.sheets = 0; }, "has no race sheets"},
                          Case{[](Race& r) { r.opponents = 1; }, "needs at least 2 opponents, found 1"},
                          Case{[](Race& r) {
                                   // Points the profile at the spider itself, whose name yields
                                   // the runner's key. The spider needs runnerProfile as well, or
                                   // it would have no speed profile to clash with.
                                   r.profile = "Follower/Spider";
                                   r.runnerProfile = true;
                               },
                               "saves under the runner's key \"SpidermoveSpeed\""},
                          Case{[](Race& r) { r.sheetEntries = 2; }, "race sheet 0 holds 2 racers for 3 slots"}}) {
        // Restarted for each case so that the count of one covers this load alone.
        engine::Log::startCapture();
        loadRace(c.tune);
        EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 1) << c.says;
        bool named = false;
        // One and the same error line must carry both the reason and the name RacerManager, so
        // that whoever reads it can find the object at fault.
        for (const engine::LogEntry& line : engine::Log::captured())
            named = named || (line.level == engine::LogLevel::Error && line.text.find(c.says) != std::string::npos &&
                              line.text.find("RacerManager") != std::string::npos);
        EXPECT_TRUE(named) << c.says;
        EXPECT_EQ(engine().exitCode(), 2);
    }
}
