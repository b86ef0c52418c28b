/*
 * Parses input scripts from text and plays them into an `engine::Input` without a window. A frame
 * is made by hand: `feed` queues what is due by the given time, `beginFrame` takes it in, and only
 * then are the pointer and keys read. Scripts that must be refused are checked by the line number
 * in their error.
 */
#include "app/input_script.h"

#include "platform/engine/input.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

// Finds no widget for any name. The scripts fed here give coordinates or keys, so they never need
// one.
const InputScript::WidgetLocator noWidgets = [](const std::string&) { return std::nullopt; };

// However many drags a file overlaps, one finger moves once a frame and the queue stays short.
TEST(InputScriptTest, OverlappingDragsQueueOneMoveAFrame) {
    std::string text;
    // All thousand drags start at 0 and last 1 s, each ending at its own x from 0 to 999, so every
    // one is under way at the same time.
    for (int i = 0; i < 1000; ++i) text += "0 drag 0 0 " + std::to_string(i) + " 100 1\n";
    text += "0.5 drag 500 500 600 500 0.25\n";
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.parse(text, "drags", error)) << error;
    engine::Input input;
    // Frame 60 is included so that the time reaches 1.0, when the long drags end and the finger is
    // let go.
    for (int frame = 0; frame <= 60; ++frame) {
        script.feed(frame / 60.0, input, noWidgets);
        // The queue is measured between `feed` and `beginFrame`, while it still holds what this
        // frame added.
        EXPECT_LE(input.queuedEvents(), 3u) << "frame " << frame;
        input.beginFrame();
        if (frame == 15) {
            // Frame 15 is t = 0.25, a quarter of the way along the last drag to x = 999, which
            // gives 249.75.
            EXPECT_FLOAT_EQ(input.pointerPosition().x, 999.0f * 0.25f) << "the drag started last leads";
        }
        if (frame == 45) {
            // Frame 45 is t = 0.75, exactly when the drag begun at 0.5 for 0.25 s reaches its end
            // at x = 600.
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

// A recording's header, hashes and end line: read as the window's recorder writes them, and its
// focus changes and key presses come back as the events they were.
TEST(InputScriptTest, ARecordingKeepsItsHeaderHashesEndAndFocusChanges) {
    // The sample also holds the loose ends of the format: a pref name with spaces inside, spaces
    // at the end of a line that must be dropped, and hash digits in either case.
    const std::string text = "# a recording\n"
                             "seed 7\nfps 30\nsize 540x960\nscene Level\nmemory 3000\n"
                             "pref Level=4\npref key with spaces=-2  \n"
                             "0 hash 0x00000000000000ff\n"
                             "0.5 keydown space\n0.5 pause\n"
                             "1 hash 0xFFFFFFFFFFFFFFFF\n"
                             "1.25 resume\n1.25 keyup space\n"
                             "2.5 end\n";
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.parse(text, "rec.txt", error)) << error;
    // Header lines come back as command-line arguments in file order, name and value as separate
    // entries, with `--pref` repeated for each pref.
    EXPECT_EQ(script.headerArguments(),
              (std::vector<std::string>{"--seed", "7", "--fps", "30", "--size", "540x960", "--scene", "Level",
                                        "--memory", "3000", "--pref", "Level=4", "--pref", "key with spaces=-2"}));
    // Hashes are keyed by whole second. The second value has all 64 bits set, so it would not fit
    // a signed type.
    EXPECT_EQ(script.hashes(), (std::map<long, std::uint64_t>{{0, 0xffu}, {1, 0xffffffffffffffffu}}));
    EXPECT_TRUE(script.hasEnd());
    // The time comes from the `end` line at 2.5, later than the last input at 1.25.
    EXPECT_DOUBLE_EQ(script.lastTime(), 2.5);

    engine::Input input;
    std::vector<bool> pauses;
    // Pauses reach the caller through this handler and not through `input`, so they are collected
    // separately from the keys.
    const InputScript::PauseHandler pause = [&](bool paused) { pauses.push_back(paused); };
    script.feed(0.5, input, noWidgets, pause);
    input.beginFrame();
    EXPECT_TRUE(input.keyDown("space"));
    EXPECT_EQ(pauses, std::vector<bool>{true});
    // Only a hash line is due by 1.0, so this frame brings no key event and shows that the held
    // state survives it.
    script.feed(1.0, input, noWidgets, pause);
    input.beginFrame();
    EXPECT_TRUE(input.keyHeld("space")) << "a held key stays held between its recorded down and up";
    script.feed(1.25, input, noWidgets, pause);
    input.beginFrame();
    EXPECT_TRUE(input.keyUp("space"));
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    // The time fed so far is 1.25, so the script counts as finished although its `end` line stands
    // at 2.5.
    EXPECT_TRUE(script.finished()) << "hash and end lines are no input";

    InputScript handWritten;
    ASSERT_TRUE(handWritten.parse("0 up\n3 down 1 1\n", "hand.txt", error)) << error;
    EXPECT_TRUE(handWritten.headerArguments().empty());
    EXPECT_FALSE(handWritten.hasEnd());
    // Without an `end` line the last event's time is used, here 3.
    EXPECT_DOUBLE_EQ(handWritten.lastTime(), 3.0);
}

// Lines a recording may not hold; each is refused with its line.
TEST(InputScriptTest, BadRecordingLinesAreRefusedWithTheirLine) {
    // The hash cases each break one rule: a time that is not a whole second, no `0x`, no digits,
    // 17 digits where 64 bits hold 16, a digit that is not hex, and a word too many.
    for (const char* line : {"seed", "colour 5", "1.5 hash 0x1", "1 hash 12", "1 hash 0x", "1 hash 0x12345678901234567",
                             "1 hash 0xfg", "1 hash 0x1 2", "1 end now", "1 pause 3", "1 keydown", "-1 end"}) {
        InputScript script;
        std::string error;
        EXPECT_FALSE(script.parse(std::string("0 up\n") + line + "\n", "rec.txt", error)) << line;
        EXPECT_EQ(error.rfind("rec.txt:2: ", 0), 0u) << line << ": " << error;
    }
}

} // namespace
