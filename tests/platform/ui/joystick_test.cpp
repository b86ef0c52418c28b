/*
 * Checks an on-screen joystick made of a ring and a knob inside a full-screen area. The fixture
 * builds that hierarchy, and the tests call show() with a ring centre and a knob offset, run a
 * frame and read back pixel rectangles. The half-size screen makes any mix-up of pixels and canvas
 * units visible.
 */
#include "tests/platform/ui/ui_fixture.h"

using namespace engine;

namespace {

class JoystickTest : public UiTest {
protected:
    // A stick over a half-size screen (540 x 960 pixels for 1080 x 1920 canvas units).
    Joystick* stick() {
        GameObject* root = canvas({540, 960});
        RectTransform* area = rect(root, "Stick", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
        RectTransform* ring = rect(&area->gameObject(), "Ring", {0, 0}, {0, 0}, {0.5f, 0.5f}, {240, 240});
        ring->gameObject().addComponent<Image>()->sprite = "Circle";
        // The knob is anchored to the ring's centre as its child, so it moves and hides with the
        // ring.
        RectTransform* knob = rect(&ring->gameObject(), "Knob", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100});
        knob->gameObject().addComponent<Image>()->sprite = "Circle";
        auto* j = area->gameObject().addComponent<Joystick>();
        j->ring = ring;
        j->knob = knob;
        return j;
    }
};

TEST_F(JoystickTest, RingSitsWhereTheFingerWentDownAndTheKnobAtTheDeflection) {
    Joystick* j = stick();
    frames(1);
    EXPECT_FALSE(j->shown());
    EXPECT_FALSE(engine().findIncludingInactive("Ring")->activeInHierarchy()) << "hidden until told";

    for (glm::vec2 knob : {glm::vec2{0, 0}, glm::vec2{60, 0}, glm::vec2{-30, -40}}) {
        SCOPED_TRACE(knob.x + knob.y);
        // Both arguments are in pixels. An offset of 60 is 120 canvas units at scale 0.5, and the
        // knob's centre must still end up 60 pixels from the ring's.
        j->show({100, 700}, knob);
        frames(1);
        EXPECT_TRUE(j->shown());
        const Rect ring = screenRect("Ring"), k = screenRect("Knob");
        EXPECT_NEAR(ring.center().x, 100, 0.01f);
        EXPECT_NEAR(ring.center().y, 700, 0.01f);
        EXPECT_NEAR(ring.size().x, 120, 0.01f) << "240 canvas units at half scale";
        EXPECT_NEAR(k.center().x - ring.center().x, knob.x, 0.01f);
        EXPECT_NEAR(k.center().y - ring.center().y, knob.y, 0.01f);
    }
    j->hide();
    frames(1);
    EXPECT_FALSE(j->shown());
    EXPECT_FALSE(engine().findIncludingInactive("Knob")->activeInHierarchy());
}

TEST_F(JoystickTest, ShownBeforeTheFirstLayoutPassLandsInPlace) {
    Joystick* j = stick();
    // No frame has run since the stick was built, so the position has to survive the first layout
    // pass.
    j->show({270, 480}, {0, 0});
    frames(1);
    EXPECT_NEAR(screenRect("Ring").center().x, 270, 0.01f);
    EXPECT_NEAR(screenRect("Ring").center().y, 480, 0.01f);
}

} // namespace
