#include "game/level/apply_damage.h"
#include "game/level/cutt_fail.h"
#include "game/level/jump.h"
#include "game/level/spider_enemy.h"
#include "game/level/spider_hurdle.h"
#include "game/player/movement.h"
#include "game/presentation/particle.h"
#include "platform/camera_rig.h"
#include "tests/game/level/track_fixture.h"

#include <fmt/format.h>

using namespace game;

namespace {

constexpr const char* kBox = R"({"type": "BoxCollider", "isTrigger": true, "size": [3, 2, 1]})";

class HazardsTest : public TrackTest {
protected:
    GameState state() const { return GameManagers::gameState; }
    // A kinematic body that is not the spider, put into a trigger.
    void pushStranger(glm::vec3 at) {
        engine::GameObject* other = engine().createObject("Stranger");
        other->addComponent<engine::Rigidbody>()->setIsKinematic(true);
        other->addComponent<engine::SphereCollider>();
        other->transform().setPosition(at);
        frames(3);
    }
};

TEST_F(HazardsTest, AHurdleKillsTheSpiderOnceAndIgnoresEveryoneElse) {
    load(fmt::format(R"(, {{"name": "Hurdle", "position": [0, 0, -10], "components": [{{"type": "SpiderHurdle"}}, {}]}})", kBox));
    pushStranger({0, 0, -10});
    EXPECT_EQ(state(), GameState::Gameplay) << "only the player's spider sets it off";
    EXPECT_TRUE(clips().empty());
    moveSpiderTo({0, 0, -10});
    EXPECT_EQ(state(), GameState::Fail);
    EXPECT_TRUE(engine().find("Hurdle")->getComponent<SpiderHurdle>()->isSpiderDead);
    EXPECT_FALSE(engine().find("Spider/Model")) << "the model is hidden";
    EXPECT_EQ(clips(), (std::vector<std::string>{"sounds/Hurdle"}));
    EXPECT_TRUE(engine().find("CameraRig/VCam")->getComponent<engine::CameraNoise>()->profile()) << "shaking";
}

TEST_F(HazardsTest, AShieldBreaksTheHurdleAndTheRunGoesOn) {
    load(fmt::format(R"(, {{"name": "Hurdle", "position": [0, 0, -10], "components": [{{"type": "SpiderHurdle"}}, {}]}})", kBox));
    auto* hurdle = engine().find("Hurdle")->getComponent<SpiderHurdle>();
    hurdle->ActivateShield();
    moveSpiderTo({0, 0, -10});
    EXPECT_EQ(state(), GameState::Gameplay);
    EXPECT_FALSE(engine().find("Hurdle")) << "broken";
    EXPECT_TRUE(engine().find("Spider/Shield")) << "the bubble shows";
    EXPECT_TRUE(engine().find("Spider/Model"));
    EXPECT_EQ(clips(), (std::vector<std::string>{"sounds/Hurdle"}));
    EXPECT_EQ(engine().findObjectsOfType<Particle>().size(), 1u) << "one pooled hit effect in use";
}

TEST_F(HazardsTest, ACutterTakesTheSteeringAtOnceAndFailsTheRunATenthOfASecondLater) {
    load(fmt::format(R"(, {{"name": "Cutter", "position": [0, 0, -10], "components": [{{"type": "CuttFail"}}, {}]}})", kBox));
    auto* cutter = engine().find("Cutter")->getComponent<CuttFail>();
    EXPECT_EQ(cutter->spiderController.get(), spider) << "taken from the registry";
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
    load(fmt::format(R"(, {{"name": "Cutter", "position": [0, 0, -10], "components": [{{"type": "CuttFail"}}, {}]}})", kBox));
    auto* cutter = engine().find("Cutter")->getComponent<CuttFail>();
    cutter->ActivateShield();
    moveSpiderTo({0, 0, -10});
    frames(10);
    EXPECT_EQ(state(), GameState::Gameplay);
    EXPECT_TRUE(engine().find("Cutter"));
    EXPECT_TRUE(spider->Collider()->enabled());
    cutter->DeactivateShield();
    moveSpiderTo({0, 0, 0});
    moveSpiderTo({0, 0, -10});
    frames(10);
    EXPECT_EQ(state(), GameState::Fail);
}

class JumpTest : public HazardsTest {
protected:
    void SetUp() override {
        HazardsTest::SetUp();
        load(fmt::format(R"(, {{"name": "Pad", "position": [0, 0, -10], "components": [{{"type": "Jump", "jumpTarget": "Landing",
          "jumpHight": 3, "jumpSpeed": 0.5, "trempolineAnimation": "Pad/Bounce"}}, {}],
          "children": [{{"name": "Bounce", "components": [{{"type": "TweenAnimation", "animationType": "Scale",
            "endValue": [2, 2, 2], "duration": 0.1, "autoplay": false}}]}}]}},
          {{"name": "Landing", "position": [0, 0, -30]}})",
                         kBox));
        moveSpiderTo({0, 0, -10}, 1);
    }
};

TEST_F(JumpTest, ThePlayerIsThrownToWhereTheLandingPointWasAndLandsNonKinematic) {
    EXPECT_TRUE(spider->Rigidbody()->isKinematic());
    EXPECT_EQ(clips(), (std::vector<std::string>{"sounds/Jump"}));
    EXPECT_EQ(engine::haptics().recorder()->pulses().size(), 1u);
    EXPECT_TRUE(engine().find("CameraRig/VCam")->getComponent<engine::CameraNoise>()->profile()) << "the player's jump shakes";
    EXPECT_TRUE(engine().find("Pad/Bounce")->getComponent<engine::TweenAnimation>()->isPlaying());
    engine().find("Landing")->transform().setPosition({0, 0, -90}); // too late for this jump
    frames(12);
    EXPECT_GT(spider->transform().position().y, 1.0f) << "in the air";
    frames(30);
    EXPECT_NEAR(spider->transform().position().z, -30.0f, 1e-3);
    EXPECT_NEAR(spider->transform().position().y, 0.0f, 1e-3);
    EXPECT_FALSE(spider->Rigidbody()->isKinematic());
}

TEST_F(JumpTest, ALandingAfterTheRunEndedLeavesTheSpiderAsTheEndLeftIt) {
    GameManagers::changeGameState(GameState::Complete);
    frames(40);
    ASSERT_NE(spider->Rigidbody(), nullptr);
    EXPECT_TRUE(spider->Rigidbody()->isKinematic()) << "a parked spider stays kinematic";

    engine_.reset();
    SetUp();
    GameManagers::changeGameState(GameState::Fail);
    frames(40);
    EXPECT_EQ(spider->Rigidbody(), nullptr);
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0);
}

TEST_F(HazardsTest, ABlastTakesEveryCreatureItTouchesWithinAFifthOfASecond) {
    std::string creatures;
    for (int i = 0; i < 4; ++i)
        creatures += fmt::format(R"(, {{"name": "C{}", "position": [{}, 0, -50], "components": [{{"type": "SpiderEnemy",
          "_level": "SpiderLevel20"}}, {{"type": "SphereCollider", "isTrigger": true, "radius": 0.5}}]}})",
                                 i, 10 * i);
    load(creatures + R"(, {"name": "Egg", "position": [0, 0, -50], "components": [{"type": "ApplyDamage",
      "powerPartcile": "Egg/Flight", "explosionEffect": "Egg/Blast", "collider": "Egg", "delay": 0.1},
      {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
      {"type": "SphereCollider", "isTrigger": true, "radius": 1, "enabled": false}],
      "children": [{"name": "Flight"}, {"name": "Blast", "components": [{"type": "ParticleSystem", "playOnAwake": false}]}]})");
    engine::GameObject& egg = *engine().find("Egg");
    egg.getComponent<ApplyDamage>()->ApplyDamge();
    EXPECT_FALSE(engine().find("Egg/Flight"));
    frames(3);
    EXPECT_TRUE(engine().find("C0")) << "the volume waits for its delay";
    frames(6);
    EXPECT_FALSE(engine().find("C0"));
    for (int i = 1; i < 4; ++i) {
        if (i == 3) frames(8); // the last one comes after the volume closed
        egg.transform().setPosition({10.0f * static_cast<float>(i), 0, -50});
        frames(3);
    }
    EXPECT_FALSE(engine().find("C1"));
    EXPECT_FALSE(engine().find("C2"));
    EXPECT_TRUE(engine().find("C3")) << "past the 0.2 s window";
    frames(120);
    EXPECT_FALSE(engine().find("Egg/Blast")) << "the explosion is put away after 2 s";
}

} // namespace
