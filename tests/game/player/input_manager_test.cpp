/*
 * Drives InputManager with queued pointer events and reads the result from the engine's named
 * input axes. Each press or move is queued and then consumed by running a frame. A press fixes an
 * anchor, the horizontal axis follows the finger's distance from it, and a release lets the value
 * decay to zero.
 */
#include "game/player/input_manager.h"
#include "tests/support/engine_fixture.h"

using namespace game;

namespace {

// A full-screen steering panel on a 1080 px wide screen, fed by the pointer as a finger would.
class InputManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        assets.write("build.json", R"({"scenes": [{"index": 0, "name": "Level", "file": "level"}]})");
        // The image's alpha is 0, so the panel is invisible yet still receives the pointer as long
        // as its raycastTarget is on.
        assets.write("level.json", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
          "children": [{"name": "Panel", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Image", "color": [1, 1, 1, 0]},
            {"type": "InputManager", "Desensitivity": 10}]}]}]})");
        engine().loadScene(0);
        steering = engine().find("Panel")->getComponent<InputManager>();
        frames(1);
    }
    float axis() { return engine().input().axis("Horizontal"); }
    void press(float x) {
        engine().input().queuePointerDown({x, 900});
        frames(1);
    }
    void moveTo(float x) {
        engine().input().queuePointerMove({x, 900});
        frames(1);
    }
    InputManager* steering = nullptr;
};

TEST_F(InputManagerTest, TheAxisIsTheDragAsAFractionOfTheScreenWidth) {
    struct Case {
        float drag;
        float axis;
    };
    // 108 / 1080 gives 0.1; 2000 px would give 1.85 and is capped at 1; 5 px, under the scene's
    // Desensitivity of 10, gives 0 instead of 0.0046; a drag to the left is negative.
    for (Case c : {Case{108, 0.1f}, Case{540, 0.5f}, Case{2000, 1.0f}, Case{5, 0.0f}, Case{-216, -0.2f}}) {
        press(40 + 540);
        EXPECT_EQ(steering->Ini_Pos.x, 580) << "the press frame sets the anchor";
        moveTo(580 + c.drag);
        EXPECT_NEAR(axis(), c.axis, 1e-5) << c.drag;
        engine().input().queuePointerUp();
        // Sixty decays by 5/6 shrink the axis to about 0.00002 of its value, so the next case
        // starts practically from rest.
        frames(60);
    }
}

TEST_F(InputManagerTest, AStillFingerKeepsTheDirectionAndATinyMoveCountsAsStill) {
    press(500);
    moveTo(608);
    frames(10);
    EXPECT_NEAR(axis(), 0.1f, 1e-5) << "fixed anchor: a finger held away keeps steering";
    engine().input().queuePointerUp();
    frames(60);
    press(500);
    moveTo(500.05f);
    EXPECT_EQ(axis(), 0.0f);
}

TEST_F(InputManagerTest, ReleaseDecaysBySixthsAndInversionIsStable) {
    press(500);
    moveTo(1040);
    EXPECT_NEAR(axis(), 0.5f, 1e-5);
    engine().input().queuePointerUp();
    frames(1); // the release frame decays once
    EXPECT_NEAR(axis(), 0.5f * 5.0f / 6.0f, 1e-4);
    frames(1);
    EXPECT_NEAR(axis(), 0.5f * 25.0f / 36.0f, 1e-4);
    // Multiplying by 5/6 alone would still leave about 1e-10 here, so an exact 0 needs the small
    // remainder to be cut off.
    frames(120);
    EXPECT_EQ(axis(), 0.0f);

    steering->InvertX = true;
    press(500);
    moveTo(1040);
    EXPECT_NEAR(axis(), -0.5f, 1e-5) << "dragging right steers left";
    engine().input().queuePointerUp();
    // Were the inversion applied anew to the already inverted value, the sign would flip every
    // frame, so each frame is checked by itself.
    for (int i = 0; i < 5; ++i) {
        frames(1);
        EXPECT_LT(axis(), 0.0f) << "the decay keeps its sign frame after frame";
    }
}

TEST_F(InputManagerTest, DisablingPublishesZeroAtOnce) {
    press(500);
    moveTo(800);
    EXPECT_GT(axis(), 0.0f);
    steering->setEnabled(false);
    // No frame runs after the disabling, so the zero has to be published by that call itself.
    EXPECT_EQ(axis(), 0.0f);
    EXPECT_EQ(engine().input().axis("Vertical"), 0.0f);
}

TEST_F(InputManagerTest, APressOutsideThePanelDoesNotSteer) {
    engine().find("Panel")->setActive(false);
    steering->gameObject().setActive(true);
    steering->OnPointerUp();
    // Input is enabled by hand and the press falls within the panel's area, so the image's
    // raycastTarget, switched off next, is what must keep the axis at 0.
    steering->Enable_Input = true;
    engine().find("Canvas")->transform().find("Panel")->gameObject().getComponent<engine::Image>()->raycastTarget =
        false;
    press(500);
    moveTo(900);
    EXPECT_EQ(axis(), 0.0f);
}

} // namespace
