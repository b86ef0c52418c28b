/*
 * Queues input events by hand and reads the state that beginFrame makes of them. A press and
 * release queued together are spread over two frames, so neither is lost to code that polls once a
 * frame.
 */
#include "platform/engine.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(InputTest, ATapWithinOneFrameIsSeenAsPressThenRelease) {
    Input in;
    in.queuePointerDown({10, 20});
    in.queuePointerUp();
    in.beginFrame();
    EXPECT_TRUE(in.pointerDown());
    EXPECT_TRUE(in.pointerHeld());
    EXPECT_FALSE(in.pointerUp());
    EXPECT_EQ(in.pointerPosition(), glm::vec2(10, 20));
    in.beginFrame();
    EXPECT_FALSE(in.pointerDown());
    EXPECT_TRUE(in.pointerUp());
    EXPECT_FALSE(in.pointerHeld());
    in.beginFrame();
    EXPECT_FALSE(in.pointerUp());
}

TEST(InputTest, MovesAndKeysAndAxes) {
    Input in;
    in.queuePointerDown({0, 0});
    in.queuePointerMove({5, 5});
    in.queueKeyDown("space");
    in.queueKeyUp("space");
    in.beginFrame();
    // The press and the move are both applied in this frame, leaving the later position.
    EXPECT_EQ(in.pointerPosition(), glm::vec2(5, 5));
    EXPECT_TRUE(in.keyDown("space"));
    in.beginFrame();
    EXPECT_TRUE(in.keyUp("space"));
    EXPECT_FALSE(in.keyHeld("space"));
    EXPECT_EQ(in.axis("Horizontal"), 0.0f);
    // An axis is set directly and reads back without another beginFrame.
    in.setAxis("Horizontal", -0.5f);
    EXPECT_EQ(in.axis("Horizontal"), -0.5f);
}
