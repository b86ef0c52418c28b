/*
 * Checks what the track's hazards and jump pads do to the spider, and what an egg's blast and the
 * shield do to hazards and creatures. Each test loads a few objects onto the track fixture, puts
 * the spider or a stranger into a trigger and reads the game state, the clips played and which
 * objects are left. Several effects come after a delay, so the number of frames between two checks
 * is part of the test. The jump tests share a scene in which the spider has already touched the
 * pad.
 */
#include "game/boosters/shield_boost.h"
#include "game/feedback/particle.h"
#include "game/level/apply_damage.h"
#include "game/level/cut_fail.h"
#include "game/level/jump.h"
#include "game/level/spider_enemy.h"
#include "game/level/spider_hurdle.h"
#include "game/player/movement.h"
#include "platform/camera_rig.h"
#include "platform/physics.h"
#include "tests/game/level/track_fixture.h"

#include <fmt/format.h>

using namespace game;

namespace {

// The trigger shared by the hazards and the pad. It is passed to fmt::format as an argument, so
// its own braces stay single while those of the surrounding JSON have to be doubled.
constexpr const char* kBox = R"({"type": "BoxCollider", "isTrigger": true, "size": [3, 2, 1]})";

class HazardsTest : public TrackTest {
protected:
    GameState state() const { return GameManagers::gameState; }
    // A kinematic body that is not the spider, put into a trigger.
    void pushStranger(glm::vec3 at) {
        // The stranger has a body and a collider of its own, so it can set off a trigger as the
        // spider does; what differs is who it is.
        engine::GameObject* other = engine().createObject("Stranger");
        other->addComponent<engine::Rigidbody>()->setIsKinematic(true);
        other->addComponent<engine::SphereCollider>();
        other->transform().setPosition(at);
        frames(3);
    }
};

TEST_F(HazardsTest, AHurdleKillsTheSpiderOnceAndIgnoresEveryoneElse) {
    load(fmt::format(
        R"(, {{"name": "Hurdle", "position": [0, 0, -10], "components": [{{"type": "SpiderHurdle"}}, {}]}})", kBox));
    // The stranger goes first, while the run is still on; once the spider has died, the state
    // could no longer show that the stranger was ignored.
    pushStranger({0, 0, -10});
    EXPECT_EQ(state(), GameState::Gameplay) << "only the player's spider sets it off";
    EXPECT_TRUE(clips().empty());
    moveSpiderTo({0, 0, -10});
    EXPECT_EQ(state(), GameState::Fail);
    EXPECT_TRUE(engine().find("Hurdle")->getComponent<SpiderHurdle>()->isSpiderDead);
    // find() passes over inactive objects, so null here means hidden or destroyed. Other checks in
    // these tests use it in the same way.
    EXPECT_FALSE(engine().find("Follower/Spider/Model")) << "the model is hidden";
    EXPECT_EQ(clips(), (std::vector<std::string>{"sounds/Hurdle"}));
    EXPECT_TRUE(engine().find("CameraRig/VCam")->getComponent<engine::CameraNoise>()->profile()) << "shaking";
}

// Two hazards met in one physics step end the run once: one clip, one fail sequence.
TEST_F(HazardsTest, TwoHazardsInOneStepFailTheRunOnce) {
    for (const char* second : {"SpiderHurdle", "CuttFail"}) {
        SCOPED_TRACE(second);
        engine_.reset();
        // engine_.reset() also drops the scene that the fixture had prepared, so its SetUp is run
        // by hand before the next load.
        SetUp();
        load(fmt::format(
            R"(, {{"name": "Hurdle", "position": [0, 0, -10], "components": [{{"type": "SpiderHurdle"}}, {}]}},
          {{"name": "Other", "position": [0, 0, -10], "components": [{{"type": "{}"}}, {}]}})",
            kBox, second, kBox));
        int fails = 0;
        // Added after the load, because the handler is tied to the spider of the new scene.
        GameManagers::onLevelFail.add(spider, [&fails] { ++fails; });
        moveSpiderTo({0, 0, -10});
        // Ten frames are about 0.17 s. The cutter fails the run 0.1 s after its contact, so a
        // second failure from it would have come by now.
        frames(10);
        EXPECT_EQ(fails, 1);
        EXPECT_EQ(clips(), (std::vector<std::string>{"sounds/Hurdle"}));
    }
}

TEST_F(HazardsTest, AShieldBreaksTheHurdleAndTheRunGoesOn) {
    load(fmt::format(
        R"(, {{"name": "Hurdle", "position": [0, 0, -10], "components": [{{"type": "SpiderHurdle"}}, {}]}})", kBox));
    auto* hurdle = engine().find("Hurdle")->getComponent<SpiderHurdle>();
    // Switches the shield on for this hurdle alone, without the booster, so the test covers the
    // hurdle's own reaction.
    hurdle->ActivateShield();
    moveSpiderTo({0, 0, -10});
    EXPECT_EQ(state(), GameState::Gameplay);
    EXPECT_FALSE(engine().find("Hurdle")) << "broken";
    EXPECT_TRUE(engine().find("Follower/Spider/Shield")) << "the bubble shows";
    EXPECT_TRUE(engine().find("Follower/Spider/Model"));
    EXPECT_EQ(clips(), (std::vector<std::string>{"sounds/Hurdle"}));
    EXPECT_EQ(engine().findObjectsOfType<Particle>().size(), 1u) << "one pooled hit effect in use";
    EXPECT_FLOAT_EQ(barAfterTweens(), 0.5f) << "nothing lost";
}

TEST_F(HazardsTest, ACutterTakesTheSteeringAtOnceAndFailsTheRunATenthOfASecondLater) {
    load(fmt::format(R"(, {{"name": "Cutter", "position": [0, 0, -10], "components": [{{"type": "CuttFail"}}, {}]}})",
                     kBox));
    auto* cutter = engine().find("Cutter")->getComponent<CutFail>();
    EXPECT_EQ(cutter->spiderController.get(), spider) << "taken from the registry";
    // A single frame is stepped, so that the state between the contact and the failure can be
    // seen: control, collider and camera are already off while the run still counts as being
    // played.
    moveSpiderTo({0, 0, -10}, 1);
    EXPECT_FALSE(spider->spiderBehaviours[0]->CanControl());
    EXPECT_FALSE(spider->Collider()->enabled());
    EXPECT_FALSE(engine().find("Main Camera")->getComponent<engine::CameraBrain>()->enabled());
    EXPECT_TRUE(spider->Rigidbody()->isKinematic());
    EXPECT_EQ(state(), GameState::Gameplay);
    frames(7); // 0.1 s later
    EXPECT_EQ(state(), GameState::Fail);
    EXPECT_EQ(clips(), (std::vector<std::string>{"sounds/Hurdle"}));
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0);
}

TEST_F(HazardsTest, AShieldMakesTheCutterHarmlessUntilItEnds) {
    load(fmt::format(R"(, {{"name": "Cutter", "position": [0, 0, -10], "components": [{{"type": "CuttFail"}}, {}]}})",
                     kBox));
    auto* cutter = engine().find("Cutter")->getComponent<CutFail>();
    cutter->ActivateShield();
    moveSpiderTo({0, 0, -10});
    // Waits longer than the cutter's 0.1 s, since a failure that was merely delayed would
    // otherwise pass as harmless.
    frames(10);
    EXPECT_EQ(state(), GameState::Gameplay);
    EXPECT_TRUE(engine().find("Cutter"));
    EXPECT_TRUE(spider->Collider()->enabled());
    cutter->DeactivateShield();
    // The spider still stands in the trigger. It has to leave and come back, because a new contact
    // is needed to set the cutter off.
    moveSpiderTo({0, 0, 0});
    moveSpiderTo({0, 0, -10});
    frames(10);
    EXPECT_EQ(state(), GameState::Fail);
}

// Each test here starts with the spider in the air, 6 frames after it was put on the pad. Those
// that need a second jump reset the engine and call SetUp() again, which reloads the scene and
// touches the pad anew.
class JumpTest : public HazardsTest {
protected:
    void SetUp() override {
        HazardsTest::SetUp();
        load(fmt::format(
            R"(, {{"name": "Pad", "position": [0, 0, -10], "components": [{{"type": "Jump", "jumpTarget": "Landing",
          "jumpHight": 3, "jumpSpeed": 0.5, "trempolineAnimation": "Pad/Bounce"}}, {}],
          "children": [{{"name": "Bounce", "components": [{{"type": "TweenAnimation", "animationType": "Scale",
            "endValue": [2, 2, 2], "duration": 0.5, "autoplay": false}}]}}]}},
          {{"name": "Landing", "position": [0, 0, -30]}})",
            kBox));
        moveSpiderTo({0, 0, -10}, 1);
        frames(5); // the shield has taken the run's starting speed
    }
};

TEST_F(JumpTest, ThePlayerIsThrownToWhereTheLandingPointWasAndLandsNonKinematic) {
    EXPECT_TRUE(spider->Rigidbody()->isKinematic());
    EXPECT_EQ(clips(), (std::vector<std::string>{"sounds/Jump"}));
    EXPECT_EQ(engine::haptics().recorder()->pulses().size(), 1u);
    EXPECT_TRUE(engine().find("CameraRig/VCam")->getComponent<engine::CameraNoise>()->profile())
        << "the player's jump shakes";
    EXPECT_TRUE(engine().find("Pad/Bounce")->getComponent<engine::TweenAnimation>()->isPlaying());
    // The spider still has to come down at -30: the goal of a jump is fixed at takeoff.
    engine().find("Landing")->transform().setPosition({0, 0, -90}); // too late for this jump
    frames(7);
    EXPECT_GT(spider->transform().position().y, 1.0f) << "in the air";
    frames(30);
    EXPECT_NEAR(spider->transform().position().z, -30.0f, 1e-3);
    EXPECT_NEAR(spider->transform().position().y, 0.0f, 1e-3);
    EXPECT_FALSE(spider->Rigidbody()->isKinematic());
}

// The landing point stays put while the follower runs on: a fast follower leaves the spider behind
// its mark, a slow one leaves it ahead. Either way the spider runs back onto it instead of
// drifting further off with every pad.
TEST_F(JumpTest, ASpiderThatLandsOffItsFollowerRunsBackOntoItsMarkFromEitherSide) {
    const struct {
        float followSpeed;
        float landedSide; // +1 behind the follower, -1 ahead of it
    } cases[] = {{80.0f, 1.0f}, {30.0f, -1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.followSpeed);
        // The first row uses the scene from SetUp; later ones rebuild it. Comparing addresses
        // works because c is a reference into the array and not a copy.
        if (&c != &cases[0]) {
            engine_.reset();
            SetUp();
        }
        engine().find("Follower")->getComponent<engine::SplineFollower>()->followSpeed = c.followSpeed;
        // Waits for the landing by its sign, the body ceasing to be kinematic. The limit of 60
        // frames keeps a jump that never ends from hanging the test.
        for (int i = 0; i < 60 && spider->Rigidbody()->isKinematic(); ++i) frames(1);
        ASSERT_FALSE(spider->Rigidbody()->isKinematic()) << "landed";
        // The track runs towards -Z, so a spider behind its follower has a positive local Z and
        // one ahead a negative one. Multiplying by landedSide lets one check serve both rows.
        EXPECT_GT(spider->transform().localPosition().z * c.landedSide, 1.0f) << "off its mark";
        // Ahead, it runs on at half its follower's speed at least while the follower closes in.
        for (int i = 0; i < 90; ++i) {
            // Forward means a falling Z, so Z may not rise from one frame to the next; the 1e-4
            // leaves room for rounding. This is checked over 90 frames, 1.5 s, by whose end the
            // local offset has to be gone.
            const float z = spider->transform().position().z;
            frames(1);
            EXPECT_LE(spider->transform().position().z, z + 1e-4f) << "never back towards the pad";
        }
        EXPECT_NEAR(spider->transform().localPosition().z, 0.0f, 1e-3);
    }
}

TEST_F(JumpTest, ALandingAfterTheRunEndedLeavesTheSpiderAsTheEndLeftIt) {
    // The run ends while the spider is in the air. The 40 frames then carry the test past the
    // landing, which must not undo what the end did to the body.
    GameManagers::changeGameState(GameState::Complete);
    frames(40);
    ASSERT_NE(spider->Rigidbody(), nullptr);
    EXPECT_TRUE(spider->Rigidbody()->isKinematic()) << "a parked spider stays kinematic";

    engine_.reset();
    SetUp();
    GameManagers::changeGameState(GameState::Fail);
    frames(40);
    // A failed run removes the body altogether, so the landing has to cope with a null Rigidbody
    // and log no error about it.
    EXPECT_EQ(spider->Rigidbody(), nullptr);
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0);
}

TEST_F(HazardsTest, ABlastTakesEveryCreatureItTouchesWithinAFifthOfASecond) {
    // A group of three where the egg lands, then one 10 units on and one 20 units on.
    std::string creatures;
    for (const auto& [name, x] : {std::pair{"G0", 0}, {"G1", 0}, {"G2", 0}, {"A", 10}, {"B", 20}})
        creatures += fmt::format(R"(, {{"name": "{}", "position": [{}, 0, -50], "components": [{{"type": "SpiderEnemy",
          "_level": "SpiderLevel20"}}, {{"type": "SphereCollider", "isTrigger": true, "radius": 0.5}}]}})",
                                 name, x);
    load(creatures + R"(, {"name": "Egg", "position": [0, 0, -50], "components": [{"type": "ApplyDamage",
      "powerPartcile": "Egg/Flight", "explosionEffect": "Egg/Blast", "collider": "Egg", "delay": 0.1},
      {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
      {"type": "SphereCollider", "isTrigger": true, "radius": 1, "enabled": false}],
      "children": [{"name": "Flight"}, {"name": "Blast", "components": [{"type": "ParticleSystem", "playOnAwake": false}]}]})");
    // Empties the bar so that the creatures fed to it below have room to show.
    bar->setFillAmount(0.0f);
    engine::GameObject& egg = *engine().find("Egg");
    egg.getComponent<ApplyDamage>()->Explode();
    EXPECT_FALSE(engine().find("Egg/Flight"));
    // Three frames are 0.05 s, short of the delay of 0.1 s. The six after them reach 0.15 s, when
    // the volume is open.
    frames(3);
    EXPECT_TRUE(engine().find("G0")) << "the volume waits for its delay";
    frames(6);
    for (const char* name : {"G0", "G1", "G2"}) EXPECT_FALSE(engine().find(name)) << name;
    EXPECT_EQ(engine().findObjectsOfType<Particle>().size(), 3u) << "a death effect at each";
    frames(6); // the group's feeding has reached the bar
    const float before = bar->fillAmount();
    EXPECT_GT(before, 0.0f);
    // The volume opens around frame 6 and stays open for about 12 more. The egg is moved at frame
    // 15 and A is gone by 17, still inside that window.
    egg.transform().setPosition({10, 0, -50});
    frames(2);
    EXPECT_FALSE(engine().find("A")) << "still within 0.2 s of the first";
    EXPECT_FLOAT_EQ(barAfterTweens(), before + 0.25f) << "fed like an eaten creature";
    // barAfterTweens() has let more time go by, so the window has closed and the same move that
    // took A leaves B alone.
    egg.transform().setPosition({20, 0, -50});
    frames(3);
    EXPECT_TRUE(engine().find("B")) << "past the 0.2 s window";
    frames(120);
    EXPECT_FALSE(engine().find("Egg/Blast")) << "the explosion is put away after 2 s";
}

TEST_F(HazardsTest, WhileTheShieldRunsHurdlesBreakCuttersSpareAndCreaturesAreEatableUntilItEnds) {
    load(
        fmt::format(R"(, {{"name": "Hurdle", "position": [0, 0, -10], "components": [{{"type": "SpiderHurdle"}}, {0}]}},
      {{"name": "Cutter", "position": [0, 0, -20], "components": [{{"type": "CuttFail"}}, {0}]}},
      {{"name": "Big", "position": [0, 0, -30], "components": [{{"type": "SpiderEnemy", "_level": "SpiderLevel13"}},
        {{"type": "SphereCollider", "isTrigger": true, "radius": 0.5}}]}},
      {{"name": "Bigger", "position": [0, 0, -40], "components": [{{"type": "SpiderEnemy", "_level": "SpiderLevel14"}},
        {{"type": "SphereCollider", "isTrigger": true, "radius": 0.5}}]}},
      {{"name": "Hurdle2", "position": [0, 0, -50], "components": [{{"type": "SpiderHurdle"}}, {0}]}})",
                    kBox));
    // Goes through the booster itself, unlike the tests above that call ActivateShield() on one
    // hazard, so it also shows that the booster reaches each kind of object.
    ShieldBoost& shield = *engine().find("Shield")->getComponent<ShieldBoost>();
    shield.ApplyBooster();
    for (float z : {-10.0f, -20.0f, -30.0f}) moveSpiderTo({0, 0, z});
    // Outlasts the cutter's delay of 0.1 s before the run is judged to be still on.
    frames(10);
    EXPECT_FALSE(engine().find("Hurdle")) << "broken";
    EXPECT_TRUE(engine().find("Cutter")) << "harmless and left in place";
    EXPECT_FALSE(engine().find("Big")) << "a level 0 spider eats a held level 13 creature";
    EXPECT_EQ(state(), GameState::Gameplay);

    shield.EndShield();
    // This creature was not touched while the shield ran. Its level was changed for that time, so
    // it has to be given back and not just left at the lowered one.
    auto* bigger = engine().find("Bigger")->getComponent<SpiderEnemy>();
    EXPECT_EQ(bigger->Level(), SpiderLevel::SpiderLevel14) << "its own level is back";
    moveSpiderTo({0, 0, -40});
    EXPECT_TRUE(engine().find("Bigger")) << "stronger again: a hit";
    // Hurdle2 stood in the scene for the whole time of the shield, so dying here shows that the
    // end of the shield also reached a hurdle that was never hit.
    moveSpiderTo({0, 0, -50});
    EXPECT_EQ(state(), GameState::Fail) << "hurdles kill again";
}

} // namespace
