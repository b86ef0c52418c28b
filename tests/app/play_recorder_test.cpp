// The window's recorder driven without a window: what a backend queues each frame comes back from
// the recorded file on the same frames, once each, with the focus changes between.
#include "app/command_line.h"
#include "app/input_script.h"
#include "app/play_recorder.h"
#include "tests/support/engine_fixture.h"

#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

// What the game can read of the input after a frame.
struct Seen {
    bool down, held, up;
    glm::vec2 at;
    bool keyDown, keyHeld, keyUp, paused;
    friend bool operator==(const Seen&, const Seen&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Seen& s) {
        return out << "pointer down/held/up " << s.down << s.held << s.up << " at " << s.at.x << "," << s.at.y
                   << " space down/held/up " << s.keyDown << s.keyHeld << s.keyUp << " paused " << s.paused;
    }
};

Seen seen(const engine::Input& in, bool paused) {
    return {in.pointerDown(),    in.pointerHeld(),    in.pointerUp(),    in.pointerPosition(),
            in.keyDown("space"), in.keyHeld("space"), in.keyUp("space"), paused};
}

class PlayRecorderTest : public EngineTest {};

TEST_F(PlayRecorderTest, QueuedInputComesBackOnItsFramesOnceEach) {
    loadObjects(R"({"name": "Thing", "position": [1, 2, 3]})");
    engine().prefs().setInt("Level", 3);
    const TempDir out;
    const std::string file = (out.path() / "recording.txt").string();
    PlayRecorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.open(file, error)) << error;
    CommandLine cl;
    cl.seed = 9;
    cl.scene = "Level";
    recorder.start(engine(), cl);

    // What the backend queues before each frame. A double tap within one frame leaves its second
    // press queued for the next frame: it must be written once, not again when it is applied.
    engine::Input& input = engine().input();
    std::vector<std::pair<int, bool>> focusChanges, focusReplayed; // frame, lost
    int frame = 0;
    auto focus = [&](bool lost) {
        engine().notifyPause(lost);
        focusChanges.emplace_back(frame, lost);
    };
    const std::map<int, std::function<void()>> backend = {
        {5,
         [&] {
             input.queuePointerDown({10, 20});
             input.queuePointerUp();
             input.queuePointerDown({30, 40});
             input.queuePointerUp();
         }},
        {10, [&] { input.queueKeyDown("space"); }},
        {12, [&] { focus(true); }},
        {20,
         [&] {
             input.queuePointerDown({100.125f, 200});
             input.queuePointerMove({123.456f, 789.012f});
         }},
        {30,
         [&] {
             input.queueKeyUp("space");
             input.queuePointerUp();
         }},
        {40, [&] { focus(false); }},
        {50, // away and back within one frame: the game heard both
         [&] {
             focus(true);
             focus(false);
         }},
    };
    std::vector<double> times;
    std::vector<Seen> played;
    for (frame = 0; frame < 120; ++frame) {
        if (const auto it = backend.find(frame); it != backend.end()) it->second();
        times.push_back(engine().time().unscaledTime);
        recorder.beforeStep(engine());
        engine().step(1.0f / 60.0f);
        played.push_back(seen(input, engine().paused()));
        recorder.afterStep(engine());
    }
    recorder.finish(engine());

    InputScript script;
    ASSERT_TRUE(script.load(file, error)) << error;
    const std::vector<std::string>& header = script.headerArguments();
    for (const char* word : {"9", "Level", "Level=3", "1080x1920"})
        EXPECT_NE(std::find(header.begin(), header.end(), word), header.end()) << word;
    EXPECT_EQ(script.hashes().size(), 3u) << "seconds 0, 1 and 2";
    EXPECT_TRUE(script.hasEnd());
    EXPECT_DOUBLE_EQ(script.lastTime(), engine().time().unscaledTime);

    engine::Input replayed;
    bool paused = false;
    const InputScript::PauseHandler pause = [&](bool p) {
        paused = p;
        focusReplayed.emplace_back(frame, p);
    };
    const InputScript::WidgetLocator noWidgets = [](const std::string&) { return std::nullopt; };
    int pressesSeen = 0;
    for (frame = 0; frame < 120; ++frame) {
        script.feed(times[static_cast<std::size_t>(frame)], replayed, noWidgets, pause);
        replayed.beginFrame();
        pressesSeen += replayed.pointerDown();
        EXPECT_EQ(seen(replayed, paused), played[static_cast<std::size_t>(frame)]) << "frame " << frame;
    }
    EXPECT_EQ(pressesSeen, 3) << "both presses of the double tap and the held one, once each";
    EXPECT_EQ(focusReplayed, focusChanges);
    EXPECT_EQ(focusChanges.size(), 4u);
    EXPECT_TRUE(script.finished());
}

} // namespace
