#include "app/input_script.h"

#include "platform/engine/input.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const InputScript::WidgetLocator noWidgets = [](const std::string&) { return std::nullopt; };

// However many drags a file overlaps, one finger moves once a frame and the queue stays short.
TEST(InputScriptTest, OverlappingDragsQueueOneMoveAFrame) {
    std::string text;
    for (int i = 0; i < 1000; ++i) text += "0 drag 0 0 " + std::to_string(i) + " 100 1\n";
    text += "0.5 drag 500 500 600 500 0.25\n";
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.parse(text, "drags", error)) << error;
    engine::Input input;
    for (int frame = 0; frame <= 60; ++frame) {
        script.feed(frame / 60.0, input, noWidgets);
        EXPECT_LE(input.queuedEvents(), 3u) << "frame " << frame;
        input.beginFrame();
        if (frame == 15) {
            EXPECT_FLOAT_EQ(input.pointerPosition().x, 999.0f * 0.25f) << "the drag started last leads";
        }
        if (frame == 45) {
            EXPECT_FLOAT_EQ(input.pointerPosition().x, 600.0f) << "a later drag takes the finger over";
        }
    }
    EXPECT_TRUE(script.finished());
    EXPECT_FALSE(input.pointerHeld());
}

// Every number of an input line is finite and in range; a bad one names its line.
TEST(InputScriptTest, NumbersOutOfRangeAreRefusedWithTheirLine) {
    for (const char* line : {"1e300 down 1 1", "nan up", "inf up", "-1 up", "0 down 1e9 1", "0 move 1 -nan",
                             "0 drag 0 0 1 1 1e20", "0 drag 0 0 inf 1 1", "0 drag 0 0 1 1 -1"}) {
        InputScript script;
        std::string error;
        EXPECT_FALSE(script.parse(std::string("0 up\n") + line + "\n", "in.txt", error)) << line;
        EXPECT_EQ(error.rfind("in.txt:2: ", 0), 0u) << line << ": " << error;
    }
    InputScript script;
    std::string error;
    EXPECT_FALSE(script.load(SPIDER_SOURCE_DIR, error)) << "a folder is not an input file";
    EXPECT_EQ(error, std::string(SPIDER_SOURCE_DIR) + ": not a file to read input from");
}

} // namespace
