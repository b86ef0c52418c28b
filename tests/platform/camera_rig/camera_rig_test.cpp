/*
 * Runs the virtual cameras inside a real engine, frame by frame, and reads the result back from
 * the transform of the object that carries the brain. In the rig cases control passes from an
 * animator trigger to a state, through the state driver to the camera paired with that state, and
 * on to the brain, which cuts or blends to it. Other cases build their objects by hand to test
 * priority, following, driver warnings and the noise function. The shown pose moves on when frames
 * are stepped, so a case changes its inputs, steps, and then checks. Frame counts matter, since
 * the expected blend weights are computed from them.
 */
#include "platform/animation.h"
#include "platform/camera_rig.h"
#include "platform/content.h"
#include "tests/support/engine_fixture.h"

#include <cmath>

using namespace engine;

namespace {

constexpr float kFrame = 0.125f; // exact sums: a blend of 1 s is 8 frames

// The EndPoint state is reachable by its trigger, yet the rig's driver has no row for it. That
// lets a case enter a state that names no camera of its own.
const char* const kCameraStates = R"({"type": "AnimatorController",
  "parameters": [{"name": "GamePlay"}, {"name": "FreePlay"}, {"name": "EndPointCam"}],
  "states": [{"name": "Idle"}, {"name": "GamePlay"}, {"name": "FreePlay"}, {"name": "EndPoint"}],
  "defaultState": "GamePlay",
  "transitions": [
    {"anyState": true, "to": "GamePlay", "conditions": [{"parameter": "GamePlay"}]},
    {"anyState": true, "to": "FreePlay", "conditions": [{"parameter": "FreePlay"}]},
    {"anyState": true, "to": "EndPoint", "conditions": [{"parameter": "EndPointCam"}]}]})";

// The layers of an axis add up, which gives the bounds the noise case checks: x reaches at most
// 0.3 + 0.2 = 0.5, y at most 0.2, and z stays at exactly 0. Rotation is about z alone, so it rolls
// the view without turning its forward direction.
const char* const kShake = R"({"type": "NoiseProfile",
  "position": [{"amplitude": [0.3, 0.2, 0], "frequency": [7, 5, 1]}, {"amplitude": [0.2, 0, 0], "frequency": [13, 1, 1]}],
  "rotation": [{"amplitude": [0, 0, 2], "frequency": [1, 1, 9]}]})";

// The game's shake: set the profile, wait half a second, clear it.
class Shaker : public Component {
public:
    Ref<CameraNoise> noise;
    AssetRef<NoiseProfile> profile;
    int finished = 0;
    // Each call starts another routine without stopping an earlier one, so two shakes can wait at
    // once while sharing the single profile slot of the noise component.
    void shake() { startRoutine(shaking()); }

private:
    Routine shaking() {
        noise->setProfile(profile);
        co_await waitSeconds(0.5f);
        noise->setProfile(nullptr);
        // Counted after the profile is cleared, so a case can tell how many routines have run to
        // their end.
        ++finished;
    }
};

class CameraRigTest : public EngineTest {
protected:
    // A rig whose state animator picks the runner or the free-play camera, and the real camera.
    void loadRig() {
        // The files must exist before the scene is loaded, because the scene names the controller
        // by path. Paths inside the content leave out the .json that the written files carry.
        assets.write("data/camera_states.json", kCameraStates);
        assets.write("data/shake.json", kShake);
        assets.write("build.json", R"({"scenes": [{"index": 0, "name": "Main", "file": "scenes/main"}]})");
        assets.write("scenes/main.json", R"({"objects": [
          {"name": "Rig", "components": [
            {"type": "Animator", "controller": "data/camera_states"},
            {"type": "CameraStateDriver", "animator": "Rig", "states": [
              {"state": "GamePlay", "camera": "GamePlayCam"}, {"state": "FreePlay", "camera": "FreePlayCam"}]}]},
          {"name": "GamePlayCam", "position": [0, 5, 10],
           "components": [{"type": "VirtualCamera", "fieldOfView": 60}, {"type": "CameraNoise"}]},
          {"name": "FreePlayCam", "position": [20, 5, 10], "rotation": [0, 90, 0],
           "components": [{"type": "VirtualCamera", "fieldOfView": 40}, {"type": "CameraNoise"}]},
          {"name": "Main Camera", "components": [{"type": "CameraBrain", "defaultBlendTime": 1}]}]})");
        loadSceneFile("scenes/main", "Main", 0);
        // These raw pointers belong to objects of the loaded scene. They are valid after loadRig()
        // has run and until the object behind them is destroyed.
        animator = engine().find("Rig")->getComponent<Animator>();
        gamePlay = engine().find("GamePlayCam")->getComponent<VirtualCamera>();
        freePlay = engine().find("FreePlayCam")->getComponent<VirtualCamera>();
        brain = engine().find("Main Camera")->getComponent<CameraBrain>();
        shake = resources().load<NoiseProfile>("data/shake");
        // One frame lets the default state choose its camera and the brain cut to it, so the cases
        // begin at (0, 5, 10) with no blend under way.
        step();
    }
    void step(int n = 1) { frames(n, kFrame); }
    glm::vec3 shown() const { return brain->transform().position(); }
    glm::quat shownRotation() const { return brain->transform().rotation(); }
    static CameraNoise* noiseOf(VirtualCamera* camera) { return camera->getComponent<CameraNoise>(); }

    Animator* animator = nullptr;
    VirtualCamera* gamePlay = nullptr;
    VirtualCamera* freePlay = nullptr;
    CameraBrain* brain = nullptr;
    std::shared_ptr<NoiseProfile> shake;
};

// The tolerance is for positions that went through a blend, a rotation or an exponential. Poses
// that should be reached exactly are compared with EXPECT_EQ instead.
void expectNear(glm::vec3 a, glm::vec3 b, const char* what) {
    EXPECT_NEAR(glm::distance(a, b), 0.0f, 1e-4f) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ")";
}

TEST_F(CameraRigTest, AStateTriggerSwitchesTheCameraAndTheBrainBlendsWithAnEase) {
    loadRig();
    EXPECT_EQ(brain->activeCamera(), gamePlay) << "the default state's camera";
    EXPECT_EQ(shown(), glm::vec3(0, 5, 10)) << "the first camera is cut to";
    EXPECT_FALSE(brain->isBlending());

    animator->setTrigger("FreePlay");
    // The frame that notices the switch shows weight 0, so blend time counts from the frame after
    // it: two more frames make 0.25 s of the 1 s blend.
    step();
    EXPECT_EQ(brain->activeCamera(), freePlay);
    EXPECT_TRUE(brain->isBlending());
    expectNear(shown(), {0, 5, 10}, "the blend starts where the view was");

    step(2); // a quarter of the blend time: eased in, behind a linear blend
    // The ease is 3t² - 2t³. At t = 0.25 that is 0.1875 - 0.03125 = 0.15625, so x is 3.125 where a
    // linear blend would already be at 5.
    EXPECT_NEAR(shown().x, 20 * 0.15625f, 1e-4f);
    EXPECT_LT(shown().x, 20 * 0.25f);
    step(2); // half the blend time: halfway
    expectNear(shown(), {10, 5, 10}, "halfway");
    // Lens and rotation share the weight of the position: at one half, 60 and 40 degrees give 50,
    // and a quarter turn gives 45 degrees.
    EXPECT_NEAR(brain->fieldOfView(), 50.0f, 1e-4f);
    EXPECT_NEAR(glm::degrees(glm::angle(shownRotation())), 45.0f, 1e-2f);
    // Frames 5 to 8 complete the second. From here the pose is the camera's own rather than a mix,
    // hence the exact comparison.
    step(4);
    EXPECT_FALSE(brain->isBlending());
    EXPECT_EQ(shown(), glm::vec3(20, 5, 10));
    EXPECT_FLOAT_EQ(brain->fieldOfView(), 40.0f);
    EXPECT_EQ(Log::count(LogLevel::Warning) + Log::count(LogLevel::Error), 0);
}

TEST_F(CameraRigTest, ADisabledBrainStaysExactlyWhereItIsUntilEnabledAgain) {
    loadRig();
    animator->setTrigger("FreePlay");
    // Three frames stop the blend at a quarter of its time, so the frozen pose is one that neither
    // camera has.
    step(3);
    const glm::vec3 frozen = shown();
    const glm::quat frozenRotation = shownRotation();
    brain->setEnabled(false);
    // While the brain is off, the state changes and the outgoing camera moves, and neither may
    // reach the shown pose. FreePlay comes last so that its camera is the one chosen when the
    // brain is enabled again.
    for (const char* trigger : {"GamePlay", "EndPointCam", "FreePlay"}) {
        animator->setTrigger(trigger);
        gamePlay->transform().translate({1, 0, 0});
        step(2);
        EXPECT_EQ(shown(), frozen) << trigger;
        EXPECT_EQ(shownRotation(), frozenRotation) << trigger;
    }

    brain->setEnabled(true);
    step();
    EXPECT_EQ(shown(), frozen) << "enabled again, it blends from where the camera stands";
    // The new blend takes its full time again: one frame at weight 0, then eight frames of 0.125
    // s. Nothing of the interrupted blend is carried over.
    step(8);
    EXPECT_EQ(shown(), glm::vec3(20, 5, 10));
}

TEST_F(CameraRigTest, NoiseMovesTheShownCameraOnlyWhileAProfileIsSet) {
    loadRig();
    CameraNoise* noise = noiseOf(gamePlay);
    // The profile goes on the camera that is not shown, to prove that noise belongs to its own
    // camera and does not leak into the view.
    noiseOf(freePlay)->setProfile(shake);
    for (int i = 0; i < 8; ++i) {
        step();
        EXPECT_EQ(shown(), glm::vec3(0, 5, 10)) << "no profile on the shown camera: no shake";
    }

    noise->setProfile(shake);
    int moved = 0;
    for (int i = 0; i < 16; ++i) {
        step();
        const glm::vec3 offset = shown() - glm::vec3(0, 5, 10); // the camera is not turned: its axes are the world's
        expectNear(offset, noise->positionOffset(), "the shake is the noise of this moment");
        EXPECT_LE(std::abs(offset.x), 0.5f);
        EXPECT_LE(std::abs(offset.y), 0.2f);
        EXPECT_EQ(offset.z, 0.0f);
        moved += glm::length(offset) > 1e-3f;
    }
    // Not all 16 frames have to move, because the noise crosses zero and a sample may fall close
    // to such a point.
    EXPECT_GE(moved, 12);
    const glm::vec3 unit = noise->positionOffset();
    // The gain takes effect in positionOffset() without a frame in between, so both readings are
    // of the same moment and differ by exactly the factor 2.
    noise->amplitudeGain = 2;
    expectNear(noise->positionOffset(), 2.0f * unit, "the amplitude gain scales the shake");

    // Clearing the profile must restore the exact pose, which shows that the offset is not
    // accumulated in the camera's own transform.
    noise->setProfile(nullptr);
    step();
    EXPECT_EQ(shown(), glm::vec3(0, 5, 10));
    EXPECT_EQ(shownRotation(), glm::quat(1, 0, 0, 0));
}

TEST_F(CameraRigTest, ClearingTheProfileEndsOverlappingShakes) {
    loadRig();
    auto* shaker = engine().find("Rig")->addComponent<Shaker>();
    shaker->noise = noiseOf(gamePlay);
    shaker->profile = shake;
    shaker->shake();
    step(2);
    shaker->shake(); // a quarter second later
    step(2);
    EXPECT_NE(shown(), glm::vec3(0, 5, 10)) << "shaking";
    // Six frames after the first shake and four after the second, the first routine has cleared
    // the profile while the second is still waiting.
    step(2);
    EXPECT_EQ(shaker->finished, 1) << "only the first shake has ended";
    EXPECT_EQ(noiseOf(gamePlay)->profile(), nullptr);
    EXPECT_EQ(shown(), glm::vec3(0, 5, 10)) << "and it stopped both";
    // The second routine now clears a profile that is already null. That must count as finished
    // and leave the view alone.
    step(4);
    EXPECT_EQ(shaker->finished, 2);
    EXPECT_EQ(shown(), glm::vec3(0, 5, 10));
}

TEST_F(CameraRigTest, PriorityDecidesAmongCamerasNotOnStandby) {
    auto camera = [&](const char* name, int priority, glm::vec3 at) {
        GameObject* o = engine().createObject(name);
        o->transform().setPosition(at);
        auto* c = o->addComponent<VirtualCamera>();
        c->priority = priority;
        return c;
    };
    // This case loads no rig, and the local brain hides the fixture's member, which is still null
    // here. Every camera stands at its own x, so the shown position also tells which one was
    // chosen.
    auto* brain = engine().createObject("Main Camera")->addComponent<CameraBrain>();
    brain->defaultBlendTime = 0; // cuts
    VirtualCamera* low = camera("Low", 5, {1, 0, 0});
    VirtualCamera* high = camera("High", 20, {2, 0, 0});
    step();
    EXPECT_EQ(brain->activeCamera(), high);
    VirtualCamera* rival = camera("Rival", 20, {3, 0, 0});
    step();
    EXPECT_EQ(brain->activeCamera(), rival) << "among equals the latest enabled";
    // Standby, an inactive object and a disabled component are three separate ways out of the
    // choice. They are taken in turn, so the answer falls from Rival to High to Low.
    rival->setStandby(true);
    step();
    EXPECT_EQ(brain->activeCamera(), high);
    high->gameObject().setActive(false);
    step();
    EXPECT_EQ(brain->activeCamera(), low);
    EXPECT_EQ(brain->transform().position(), glm::vec3(1, 0, 0));
    low->setEnabled(false);
    step();
    EXPECT_EQ(brain->transform().position(), glm::vec3(1, 0, 0)) << "nothing to show: it stays";
}

TEST_F(CameraRigTest, FollowAndLookAtTargetsWithOffsetsAndDamping) {
    GameObject* spider = engine().createObject("Spider");
    spider->transform().setPosition({5, 0, 0});
    spider->transform().setEulerAngles({0, 90, 0}); // its forward (-Z) now points along -X
    GameObject* o = engine().createObject("Cam");
    auto* cam = o->addComponent<VirtualCamera>();
    cam->follow = spider->transform();
    cam->followOffset = {0, 2, 4}; // behind and above the spider, in its frame
    cam->lookAt = spider->transform();
    cam->lookAtOffset = {0, 0, -3}; // three metres ahead of it
    step();
    // A quarter turn about y takes +Z to +X, so the offset (0, 2, 4) becomes (4, 2, 0) and is
    // added to (5, 0, 0). The look-at offset turns likewise to (-3, 0, 0), which gives the point
    // (2, 0, 0).
    expectNear(o->transform().position(), {9, 2, 0}, "offset turned with the target");
    expectNear(o->transform().forward(), glm::normalize(glm::vec3(2, 0, 0) - glm::vec3(9, 2, 0)), "looking ahead");

    cam->followOffsetInWorldSpace = true;
    step();
    expectNear(o->transform().position(), {5, 2, 4}, "offset in world axes");

    cam->positionDamping = 0.5f;
    spider->transform().translate({10, 0, 0});
    step();
    // Exponential damping covers 1 - e^(-0.125 / 0.5) = 0.221 of the remaining distance in this
    // frame, so x goes from 5 to about 7.21 on its way to 15.
    const float share = 1.0f - std::exp(-kFrame / 0.5f);
    expectNear(o->transform().position(), {5 + 10 * share, 2, 4}, "damped: part of the way each frame");

    engine().destroy(spider);
    step(2);
    EXPECT_EQ(Log::count(LogLevel::Error), 0) << "a destroyed target leaves the camera where it was";
}

TEST_F(CameraRigTest, TheBlendFollowsTheOutgoingCameraUntilItIsDestroyed) {
    loadRig();
    animator->setTrigger("FreePlay");
    step();
    gamePlay->transform().setPosition({0, 9, 10});
    step(2);
    float w = 0.15625f; // eased weight at a quarter of the blend
    // With the outgoing camera raised to y = 9, the mix is 9(1 - w) + 5w = 9 - 4w. At w = 0.15625
    // this gives (3.125, 8.375, 10).
    expectNear(shown(), {20 * w, 9 - 4 * w, 10}, "from the outgoing camera where it is now");
    // From here gamePlay points at a destroyed object and must not be used. The brain has to go on
    // from the last pose it saw.
    engine().destroy(&gamePlay->gameObject());
    step();
    // 3t² - 2t³ at t = 0.375 is 0.421875 - 0.10546875. The weight runs on without a jump although
    // its starting camera is gone.
    w = 0.31640625f; // at three eighths
    expectNear(shown(), {20 * w, 9 - 4 * w, 10}, "from its last pose once it is gone");
    step(5);
    EXPECT_EQ(shown(), glm::vec3(20, 5, 10));
    EXPECT_EQ(Log::count(LogLevel::Error), 0);
}

TEST_F(CameraRigTest, ADriverRowNamingNoStateWarns) {
    assets.write("data/camera_states.json", kCameraStates);
    GameObject* rig = engine().createObject("Rig");
    auto* a = rig->addComponent<Animator>();
    a->setController(resources().load<AnimatorController>("data/camera_states"));
    auto* driver = rig->addComponent<CameraStateDriver>();
    auto* cam = engine().createObject("Cam")->addComponent<VirtualCamera>();
    driver->animator = a;
    // State names are case-sensitive, so the second row matches nothing while the first still
    // drives the camera.
    driver->states = {{"GamePlay", cam}, {"Gameplay", cam}};
    step(3);
    EXPECT_EQ(driver->liveCamera(), cam);
    // Exactly one warning after three frames: a bad row is reported once and not again in each
    // frame.
    EXPECT_EQ(Log::count(LogLevel::Warning), 1);
    EXPECT_TRUE(logged(LogLevel::Warning, R"(CameraStateDriver on "Rig": the animator has no state "Gameplay")"));
}

TEST(PerlinNoiseTest, IsDeterministicBoundedSmoothAndZeroOnTheLattice) {
    // Starts on a whole number, where the noise is 0, so the first difference is a fair one. The
    // 5000 steps of 0.01 run up to x = 50 and cross many lattice points, where a badly joined
    // curve would jump.
    float previous = perlinNoise(0.0, 7);
    float largest = 0;
    for (int i = 1; i <= 5000; ++i) {
        const double x = i * 0.01;
        const float n = perlinNoise(x, 7);
        EXPECT_EQ(n, perlinNoise(x, 7));
        EXPECT_LE(std::abs(n), 1.0f);
        EXPECT_LT(std::abs(n - previous), 0.05f) << "at " << x;
        largest = std::max(largest, std::abs(n));
        previous = n;
    }
    EXPECT_GT(largest, 0.5f) << "it does move";
    EXPECT_EQ(perlinNoise(12.0, 7), 0.0f);
    EXPECT_NE(perlinNoise(12.5, 7), perlinNoise(12.5, 8)) << "seeds give different streams";
}

} // namespace
