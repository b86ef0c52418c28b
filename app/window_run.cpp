#include "app/window_run.h"

#include "app/autoplay/autoplay_player.h"
#include "app/command_line.h"
#include "app/game_paths.h"
#include "app/headless_run.h"
#include "app/input_script.h"
#include "app/play_recorder.h"
#include "app/save_notice.h"
#include "app/save_trace.h"
#include "app/scene_start.h"

#include "platform/audio.h"
#include "platform/backend/sdl.h"
#include "platform/engine.h"
#include "platform/haptics.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>

namespace {

const char* const interfaceFont = "fonts/DejaVuSans-Bold.ttf";

// A frame longer than this (a stall, a breakpoint) counts as this long, so play never jumps.
constexpr double longestFrameSeconds = 0.1;

// Who moves the pointer each frame: the replayed input file, or the autoplay player.
struct Hands {
    std::function<void(engine::Engine&)> beforeFrame;
    std::function<void(engine::Engine&)> afterFrame = [](engine::Engine&) {};
};

// Plays on real time until the window closes, or until --frames frames or --seconds of game time.
// While recording, play goes on the replay's fixed frame clock instead: as many fixed frames as
// real time has passed, so the recording lands on the frames a headless replay steps.
int playOnRealTime(const CommandLine& cl, engine::GameWindow& window, engine::Engine& engine, Hands& hands,
                   PlayRecorder* recorder) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    SaveNotice notice;
    const double fixedSeconds = 1.0 / cl.fps;
    double unplayed = 0; // real time not yet played in fixed frames
    long frame = 0;
    auto over = [&] {
        return (cl.frames && frame >= *cl.frames) || (cl.seconds && engine.time().unscaledTime >= *cl.seconds);
    };
    while (window.pumpEvents(engine) && !engine.quitRequested() && !over()) {
        auto now = Clock::now();
        double seconds = std::min(std::chrono::duration<double>(now - last).count(), longestFrameSeconds);
        last = now;
        long steps = 1;
        if (recorder) {
            unplayed += seconds;
            steps = static_cast<long>(unplayed / fixedSeconds);
            unplayed -= static_cast<double>(steps) * fixedSeconds;
            seconds = fixedSeconds;
            if (steps == 0) { // faster than the frame clock: wait for the next frame instead of drawing this one again
                std::this_thread::sleep_for(std::chrono::duration<double>(fixedSeconds - unplayed));
                continue;
            }
        }
        for (long step = 0; step < steps && !engine.quitRequested() && !over(); ++step, ++frame) {
            hands.beforeFrame(engine);
            if (recorder) recorder->beforeStep(engine);
            engine.step(static_cast<float>(seconds));
            if (recorder) recorder->afterStep(engine);
            hands.afterFrame(engine);
            notice.afterFrame(engine);
        }
        window.render(engine);
        window.present();
    }
    if (recorder) recorder->finish(engine);
    return engine.exitCode();
}

int takeScreenshot(const CommandLine& cl, engine::GameWindow& window, engine::Engine& engine, Hands& hands) {
    const double frameSeconds = 1.0 / cl.fps;
    const long frames = std::lround(*cl.screenshotAt * cl.fps);
    SaveNotice notice;
    for (long frame = 0; frame < frames; ++frame) {
        window.pumpEvents(engine);
        if (engine.quitRequested()) {
            std::printf("error: the game quit at %.3f s, before the screenshot at %.3f s\n", engine.time().unscaledTime,
                        *cl.screenshotAt);
            return 1;
        }
        hands.beforeFrame(engine);
        engine.step(static_cast<float>(frameSeconds));
        hands.afterFrame(engine);
        notice.afterFrame(engine);
    }
    window.pumpEvents(engine);
    window.render(engine);
    window.present();
    std::string error;
    if (!window.saveScreenshot(cl.screenshot, error) ||
        (!cl.textBoxes.empty() && !window.saveTextBoxes(engine, cl.textBoxes, error))) {
        std::printf("error: %s\n", error.c_str());
        return 2; // a bad argument, like any other file the command line names
    }
    return engine.exitCode();
}

} // namespace

int runWindowed(const CommandLine& cl) {
    InputScript script;
    std::string error;
    if (!cl.inputFile.empty() && !script.load(cl.inputFile, error)) {
        std::printf("error: %s\n", error.c_str());
        return 2;
    }
    std::unique_ptr<PlayRecorder> recorder;
    if (!cl.recordFile.empty()) {
        recorder = std::make_unique<PlayRecorder>();
        if (!recorder->open(cl.recordFile, error)) {
            std::printf("error: %s\n", error.c_str());
            return 2;
        }
    }
    const bool screenshot = !cl.screenshot.empty();
    engine::WindowOptions options;
    options.hidden = screenshot;
    // Screenshots default to the headless program's screen, so the same input script lands on
    // the same pixels in both.
    if (screenshot || cl.sizeGiven) options.size = {cl.width, cl.height};
    std::unique_ptr<engine::GameWindow> window = engine::openGameWindow(options, error);
    if (!window) {
        std::printf("error: %s\n", error.c_str());
        return 1;
    }

    engine::EngineSettings settings;
    settings.assetsDir = findAssetsDir(cl);
    // The interface's one typeface ships in the resources folder, so text looks the same everywhere.
    if (!window->setFont(settings.assetsDir + "/" + interfaceFont, error)) {
        std::printf("error: %s\n", error.c_str());
        return 2;
    }
    settings.prefsFile = findDataDir(cl) + "/prefs.sqlite";
    settings.seed = cl.seed;
    settings.screenSize = window->drawableSize();
    auto engine = std::make_unique<engine::Engine>(settings);
    if (cl.traceSaves) traceSaves(engine->prefs());
    savePrefs(*engine, cl);
    if (recorder) recorder->start(*engine, cl); // the save as the game is about to read it
    engine::Log::setSink(&engine::Log::printToStdout);
    // Screenshots are silent and still; play gets the speakers and the rumble.
    if (!screenshot) {
        std::unique_ptr<engine::AudioDevice> sound = engine::openSoundOutput(error);
        if (!sound) engine::Log::warning("no sound: " + error);
        engine->service<engine::Audio>().setDevice(std::move(sound));
        engine->service<engine::Haptics>().setDevice(engine::openRumble());
    }
    configureAdSimulator(*engine, findDataDir(cl));
    if (!loadFirstScene(*engine, cl.scene)) return 2;

    Hands hands;
    std::unique_ptr<AutoplayPlayer> player;
    if (cl.autoplay) {
        player = std::make_unique<AutoplayPlayer>(cl.runs, cl.seed,
                                                  [](const std::string& line) { std::printf("%s\n", line.c_str()); });
        if (cl.skill) player->setSkill(Skill::of(*cl.skill));
        hands.beforeFrame = [&player](engine::Engine& e) { player->beforeFrame(e); };
        hands.afterFrame = [&player](engine::Engine& e) { player->afterFrame(e); };
    } else {
        hands.beforeFrame = [&script, locate = widgetLocator(*engine)](engine::Engine& e) {
            script.feed(e.time().unscaledTime, e.input(), locate);
        };
    }
    int exitCode = screenshot ? takeScreenshot(cl, *window, *engine, hands)
                              : playOnRealTime(cl, *window, *engine, hands, recorder.get());
    engine->notifyQuit();
    warnUnreadPrefs(*engine);
    if (cl.printPrefs)
        for (const auto& [key, value] : engine->prefs().all()) std::printf("pref: %s=%d\n", key.c_str(), value);
    engine.reset(); // before the window, which owns the context the scene was drawn with
    std::fflush(stdout);
    return exitCode;
}
