/*
 * Checks two presentation components through the shared engine fixture, each built from a JSON
 * object. One test starts two overlapping camera shakes and watches the noise profile on both
 * cameras; the other fakes the device memory and reads the texture limit after one frame.
 */
#include "game/presentation/camera_state_controller.h"
#include "game/presentation/optimization.h"
#include "platform/camera_rig.h"
#include "platform/engine.h"
#include "platform/render_settings.h"
#include "tests/support/engine_fixture.h"

using namespace game;

namespace {

using PresentationTest = EngineTest;

TEST_F(PresentationTest, OverlappingShakesEndWhenTheFirstEnds) {
    assets.write("data/shake.json", R"({"type": "NoiseProfile"})");
    loadObjects(R"({"name": "Rig", "components": [{"type": "CameraSateController", "vCamGamePlay": "Rig/Run",
          "vCamFreePlay": "Rig/Free", "cameraBrain": "Rig/Main", "myNoiseProfile": "data/shake"}],
        "children": [{"name": "Run", "components": [{"type": "VirtualCamera"}, {"type": "CameraNoise"}]},
                     {"name": "Free", "components": [{"type": "VirtualCamera"}, {"type": "CameraNoise"}]},
                     {"name": "Main", "components": [{"type": "CameraBrain"}]}]})");
    auto* rig = engine().find("Rig")->getComponent<CameraStateController>();
    auto* runNoise = engine().find("Rig/Run")->getComponent<engine::CameraNoise>();
    auto* freeNoise = engine().find("Rig/Free")->getComponent<engine::CameraNoise>();
    // The first shake runs from 0 to 0.5 s and the second starts at 0.3 s. After 18 + 13 = 31
    // frames (0.52 s) the second is only about 0.22 s old, yet the profile is already cleared.
    rig->ShakeCamera();
    frames(18); // 0.3 s
    rig->ShakeCamera();
    EXPECT_NE(runNoise->profile(), nullptr);
    EXPECT_EQ(freeNoise->profile(), nullptr) << "only the runner camera shakes";
    frames(13); // the first shake's 0.5 s are over
    EXPECT_EQ(runNoise->profile(), nullptr) << "the first to end clears the profile for both";
    rig->DisableBrain();
    EXPECT_FALSE(engine().find("Rig/Main")->getComponent<engine::CameraBrain>()->enabled());
}

TEST_F(PresentationTest, TextureQualityFollowsTheDeviceMemory) {
    struct Case {
        int megabytes;
        int limit; // -1: the project's setting (here 1) stays
    };
    // The values straddle the thresholds: 8000 and 2000 keep the setting, while 8001 and 1999 are
    // the first to change it. 1499 lands in a lower band than 1999.
    for (Case c : {Case{8000, -1}, Case{8001, 0}, Case{2000, -1}, Case{1999, 3}, Case{1499, 4}}) {
        engine::SystemInfo::overrideSystemMemorySize(c.megabytes);
        loadObjects(R"({"name": "Settings", "components": [{"type": "Optimization"}]})");
        // Set again in each round, before the component's first frame; otherwise the 0 left by the
        // 8001 case would still be there when the 2000 case expects 1.
        engine::renderSettings().setTextureMipmapLimit(1);
        frames(1);
        EXPECT_EQ(engine::renderSettings().values().textureMipmapLimit, c.limit < 0 ? 1 : c.limit) << c.megabytes;
    }
    // The override is static and would outlast this test, so it is put back to 0.
    engine::SystemInfo::overrideSystemMemorySize(0);
}

} // namespace
