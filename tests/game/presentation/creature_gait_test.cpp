// CreatureGait: the creature motion controller's states show on the legs, body and rig.
#include "game/presentation/creature_gait.h"
#include "tests/support/engine_fixture.h"

#include "platform/content/template.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <fstream>
#include <sstream>
#include <utility>

namespace {

using game::CreatureGait;

// A bug facing -Z with one leg on each side at the same phase and one a half stride behind.
const char* kBug = R"({"name": "Bug",
  "components": [{"type": "Animator", "controller": "data/looks/CreatureMotion"},
    {"type": "CreatureGait", "animator": ".", "body": "Rig/Body", "rig": "Rig",
     "legs": [{"leg": "Rig/Right", "phase": 0}, {"leg": "Rig/Left", "phase": 0}, {"leg": "Rig/Back", "phase": 0.5}]}],
  "children": [{"name": "Rig", "position": [0, 0.1, 0], "children": [
    {"name": "Body", "position": [0, 0.5, 0.4]},
    {"name": "Right", "position": [0.2, 0.4, 0], "rotation": [0, 10, 0], "children": [{"name": "Foot", "position": [1, -0.4, 0]}]},
    {"name": "Left", "position": [-0.2, 0.4, 0], "rotation": [0, 170, 0], "children": [{"name": "Foot", "position": [1, -0.4, 0]}]},
    {"name": "Back", "position": [0.2, 0.4, 0.3], "rotation": [0, -30, 0], "children": [{"name": "Foot", "position": [1, -0.4, 0]}]}]}]})";

std::string sourceFile(const std::string& relative) {
    std::ifstream in(std::string(SPIDER_SOURCE_DIR) + "/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class CreatureGaitTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The game's own controller, so its transitions are part of what is tested.
        assets.write("data/looks/CreatureMotion.json", sourceFile("assets/data/looks/CreatureMotion.json"));
        assets.write("templates/Bug.json", kBug);
    }
    engine::GameObject* spawn() {
        auto bug = resources().load<engine::Template>("templates/Bug");
        return engine::instantiate(*bug);
    }
    // A camera looking down -Z at one walking bug, and its twin behind the camera.
    std::pair<engine::GameObject*, engine::GameObject*> walkingTwins() {
        engine::GameObject* eye = engine().createObject("Eye");
        eye->addComponent<engine::Camera>();
        eye->setTag("MainCamera");
        eye->transform().setPosition({0, 1, 10});
        engine::GameObject* seen = spawn();
        engine::GameObject* unseen = spawn();
        seen->transform().setPosition({-1, 0, 0});
        unseen->transform().setPosition({1, 0, 20});
        animator(seen).setTrigger("Walk");
        animator(unseen).setTrigger("Walk");
        return {seen, unseen};
    }
    static engine::Animator& animator(engine::GameObject* bug) { return *bug->getComponent<engine::Animator>(); }
    static CreatureGait& gait(engine::GameObject* bug) { return *bug->getComponent<CreatureGait>(); }
    static engine::Transform& part(engine::GameObject* bug, const std::string& path) {
        return *bug->transform().find(path);
    }
    static float degreesFromRest(engine::GameObject* bug, const std::string& leg, glm::quat rest) {
        return glm::degrees(glm::angle(glm::inverse(rest) * part(bug, leg).localRotation()));
    }
};

TEST_F(CreatureGaitTest, IdleRestsTheLegsAndBreathesWhileWalkSwingsThemAndHitShakes) {
    engine::GameObject* bug = spawn();
    const glm::quat rest = part(bug, "Rig/Right").localRotation();
    const glm::vec3 rigAt = part(bug, "Rig").localPosition();

    // Idle: over a whole breath the legs never move, the body swells a little and comes back.
    float mostSwell = 0.0f, mostLeg = 0.0f;
    for (int i = 0; i < 150; ++i) {
        frames(1);
        mostSwell = std::max(mostSwell, part(bug, "Rig/Body").localScale().x - 1.0f);
        mostLeg = std::max(mostLeg, degreesFromRest(bug, "Rig/Right", rest));
    }
    EXPECT_EQ(animator(bug).currentStateName(), "Idle");
    EXPECT_EQ(mostLeg, 0.0f);
    EXPECT_GT(mostSwell, 0.02f);
    EXPECT_LE(mostSwell, gait(bug).breathAmount + 1e-4f);
    EXPECT_EQ(part(bug, "Rig").localPosition(), rigAt);

    // Walk: within a stride the leg swings out to nearly the full swing and lifts its foot.
    animator(bug).setTrigger("Walk");
    float mostSwing = 0.0f, highestFoot = -1.0f;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        mostSwing = std::max(mostSwing, degreesFromRest(bug, "Rig/Right", rest));
        highestFoot = std::max(highestFoot, part(bug, "Rig/Right/Foot").position().y);
    }
    EXPECT_EQ(animator(bug).currentStateName(), "Walk");
    EXPECT_GT(mostSwing, gait(bug).swingDegrees * 0.9f);
    EXPECT_GT(highestFoot, 0.1f) << "the foot leaves the ground (it rests at y 0.1) on the forward swing";
    EXPECT_NEAR(part(bug, "Rig/Body").localScale().x, 1.0f, 1e-4f) << "no breathing while walking";

    // Hit while walking: the rig shakes for the hit, then the walk goes on and the rig settles.
    animator(bug).setTrigger("Hit");
    float mostShake = 0.0f;
    for (int i = 0; i < 12; ++i) {
        frames(1);
        mostShake = std::max(mostShake, std::fabs(part(bug, "Rig").localPosition().x - rigAt.x));
    }
    EXPECT_GT(mostShake, gait(bug).shakeDistance * 0.5f);
    frames(30);
    EXPECT_EQ(animator(bug).currentStateName(), "Walk");
    EXPECT_EQ(part(bug, "Rig").localPosition(), rigAt);

    // Back to idle: the legs fade back to their rest pose.
    animator(bug).setTrigger("Idle");
    frames(20);
    EXPECT_NEAR(degreesFromRest(bug, "Rig/Right", rest), 0.0f, 0.05f);
}

TEST_F(CreatureGaitTest, BothSidesStepForwardTogetherAndTheOtherSetStepsBack) {
    engine::GameObject* bug = spawn();
    animator(bug).setTrigger("Walk");
    frames(20); // past the fade-in
    // Near a quarter stride the phase-0 legs are at their most forward, the half-stride leg at its
    // most backward.
    auto footZ = [&](const std::string& leg) { return part(bug, leg + "/Foot").position().z; };
    auto restZ = [](glm::vec3 hip, float yaw) {
        return hip.z + (glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)) * glm::vec3(1, -0.4f, 0)).z;
    };
    bool seenForward = false;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        const float s = std::sin(glm::two_pi<float>() * gait(bug).stride());
        if (s < 0.9f) continue;
        seenForward = true;
        EXPECT_LT(footZ("Rig/Right"), restZ({0.2f, 0, 0}, 10.0f) - 0.1f) << "right foot forward (-Z)";
        EXPECT_LT(footZ("Rig/Left"), restZ({-0.2f, 0, 0}, 170.0f) - 0.1f) << "left foot forward too";
        EXPECT_GT(footZ("Rig/Back"), restZ({0.2f, 0, 0.3f}, -30.0f) + 0.1f) << "the other set steps back";
    }
    EXPECT_TRUE(seenForward);
}

TEST_F(CreatureGaitTest, PlaybackSpeedScalesTheSwing) {
    // The same bug at playback speeds 1 and 2: after T seconds the fast one is where the slow one
    // is after 2T, leg pose included.
    engine::GameObject* slow = spawn();
    engine::GameObject* fast = spawn();
    animator(fast).speed = 2.0f;
    for (engine::GameObject* bug : {slow, fast}) animator(bug).setTrigger("Walk");
    frames(1);
    const float startSlow = gait(slow).stride(), startFast = gait(fast).stride();
    EXPECT_GT(startSlow, 0.0f);
    EXPECT_NEAR(startFast, 2.0f * startSlow, 1e-4f);

    frames(17); // T = 18 frames from the trigger for both
    const glm::quat fastPose = part(fast, "Rig/Right").localRotation();
    const float fastStride = gait(fast).stride();
    frames(18); // the slow one reaches 2T
    EXPECT_NEAR(gait(slow).stride(), fastStride, 1e-4f);
    EXPECT_NEAR(glm::degrees(glm::angle(glm::inverse(fastPose) * part(slow, "Rig/Right").localRotation())), 0.0f,
                0.05f);
    EXPECT_GT(degreesFromRest(slow, "Rig/Right", glm::angleAxis(glm::radians(10.0f), glm::vec3(0, 1, 0))), 1.0f)
        << "the compared pose is a swung one, not the rest pose";
}

TEST_F(CreatureGaitTest, AWalkTriggerSetEveryStepKeepsAStrideGoingAndIdleTakesOverAtOnce) {
    // Free play sets "Walk" on every physics step while the stick is held and "Idle" when it is
    // let go: re-entering the walk must not freeze the legs, and no stale trigger may win later.
    engine::GameObject* bug = spawn();
    float first = -1.0f;
    for (int i = 0; i < 30; ++i) {
        animator(bug).setTrigger("Walk");
        frames(1);
        if (i == 5) first = gait(bug).stride();
    }
    EXPECT_GT(gait(bug).stride(), first + 0.3f);
    animator(bug).setTrigger("Idle");
    frames(2);
    EXPECT_EQ(animator(bug).currentStateName(), "Idle");
    frames(30);
    EXPECT_EQ(animator(bug).currentStateName(), "Idle");
    EXPECT_FALSE(animator(bug).isTriggerSet("Walk"));
}

TEST_F(CreatureGaitTest, TheMisspelledIdleTriggerAlsoStopsTheWalk) {
    engine::GameObject* bug = spawn();
    animator(bug).setTrigger("Walk");
    frames(3);
    animator(bug).setTrigger("Idel");
    frames(2);
    EXPECT_EQ(animator(bug).currentStateName(), "Idle");
    EXPECT_FALSE(logged(engine::LogLevel::Warning, "Idel"));
}

// Asleep through frames of changing length (a time scale set to 0 and back, a slow frame), the
// gait replays each frame it missed, so its clocks match a twin that was posed all along bit for bit.
TEST_F(CreatureGaitTest, ASleepAcrossChangingFrameLengthsCatchesUpExactly) {
    auto [seen, unseen] = walkingTwins();
    frames(20);
    ASSERT_TRUE(gait(unseen).asleep());
    frames(7, 1.0f / 30.0f);
    frames(5, 0.0f);
    frames(9, 1.0f / 45.0f);
    unseen->transform().setPosition({1, 0, 0}); // a move wakes it
    frames(10);
    EXPECT_FALSE(gait(unseen).asleep());
    EXPECT_GT(gait(seen).stride(), 0.0f);
    EXPECT_EQ(gait(unseen).stride(), gait(seen).stride());
    EXPECT_EQ(gait(unseen).walkWeight(), gait(seen).walkWeight());
    EXPECT_EQ(part(unseen, "Rig/Right").localRotation(), part(seen, "Rig/Right").localRotation());
}

} // namespace

// Out of the camera's sight a gait leaves the parts as they are but keeps its clocks, so the
// first pose once seen is the one an always-seen twin shows.
TEST_F(CreatureGaitTest, AnUnseenGaitWaitsAndCatchesUpWhenSeen) {
    auto [seen, unseen] = walkingTwins();
    frames(10); // a gait looks at where it stands every few frames
    const glm::quat waiting = part(unseen, "Rig/Right").localRotation();
    frames(40);
    EXPECT_EQ(part(unseen, "Rig/Right").localRotation(), waiting) << "no pose out of sight";
    EXPECT_FLOAT_EQ(gait(unseen).stride(), gait(seen).stride()) << "the clock ran on";
    EXPECT_FLOAT_EQ(gait(unseen).walkWeight(), gait(seen).walkWeight());

    unseen->transform().setPosition({1, 0, 0});
    frames(10); // it looks again within a few frames
    for (const char* leg : {"Rig/Right", "Rig/Left", "Rig/Back"})
        EXPECT_LT(glm::angle(glm::inverse(part(seen, leg).localRotation()) * part(unseen, leg).localRotation()), 1e-3f)
            << leg;
    EXPECT_EQ(part(unseen, "Rig/Body").localScale(), part(seen, "Rig/Body").localScale());
}
