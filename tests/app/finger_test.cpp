#include "app/autoplay/finger.h"

#include "platform/engine.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The steering takes its anchor where the pointer is on the frame it goes down, so a drag must
// go down at its anchor even when a tap's events are still waiting in the input queue.
TEST(FingerTest, ADragAfterATapGoesDownAtItsAnchor) {
    const glm::vec2 anchor{540, 1200}, button{900, 1700};
    struct Case {
        const char* what;
        std::function<void(Finger&, engine::Input&)> drag;
        float movedX; // where the finger ends up, once it has moved
    };
    const Case cases[] = {
        {"hold", [&](Finger& f, engine::Input& in) { f.hold(in, anchor, 0.3f); }, anchor.x + 0.3f * 1080},
        {"point", [&](Finger& f, engine::Input& in) { f.point(in, anchor, anchor + glm::vec2(200, 0)); },
         anchor.x + 200},
    };
    for (const Case& c : cases) {
        engine::Input in;
        Finger finger;
        for (int frame = 0; frame < 3; ++frame) { // holding, moved away from the anchor
            in.beginFrame();
            c.drag(finger, in);
        }
        finger.tap(in, button);
        std::vector<glm::vec2> presses;
        for (int frame = 0; frame < 10; ++frame) {
            in.beginFrame();
            if (in.pointerDown()) presses.push_back(in.pointerPosition());
            c.drag(finger, in);
        }
        ASSERT_EQ(presses.size(), 2u) << c.what;
        EXPECT_EQ(presses[0], button) << c.what;
        EXPECT_EQ(presses[1], anchor) << c.what;
        EXPECT_TRUE(in.pointerHeld()) << c.what;
        EXPECT_FLOAT_EQ(in.pointerPosition().x, c.movedX) << c.what;
    }
}

} // namespace
