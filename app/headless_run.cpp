/*
 * Runs the game without a window, on frames of fixed length, and holds the setup and closing steps
 * that autoplay shares. A run goes from headlessSettings through startHeadless and the frame loop
 * to finishHeadless. When an input file is given, its header can change the command line before
 * the engine is made, and its events are fed in ahead of each step.
 */
#include "app/headless_run.h"

#include "app/command_line.h"
#include "app/game_paths.h"
#include "app/input_script.h"
#include "app/replay_check.h"
#include "app/save_notice.h"
#include "app/save_trace.h"
#include "app/scene_start.h"
#include "app/state_hash_printer.h"
#include "app/watch_printer.h"

#include "platform/engine.h"

#include <cstdio>

engine::EngineSettings headlessSettings(const CommandLine& cl) {
    engine::EngineSettings settings;
    settings.assetsDir = findAssetsDir(cl);
    settings.prefsFile = findDataDir(cl) + "/prefs.sqlite";
    settings.seed = cl.seed;
    settings.screenSize = {cl.width, cl.height};
    return settings;
}

// The keys are set first and watched afterwards. A key given twice ends with its last value.
void savePrefs(engine::Engine& engine, const CommandLine& cl) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : cl.prefs) {
        engine.prefs().setInt(key, value);
        keys.push_back(key);
    }
    engine.prefs().watchReads(keys);
}

void warnUnreadPrefs(engine::Engine& engine) {
    for (const std::string& key : engine.prefs().unreadWatched())
        engine::Log::warning("pref " + key + " is not read by the game");
}

// Tracing is set up before the first pref is written, and the prefs are in place before the scene
// that may read them loads.
bool startHeadless(engine::Engine& engine, const CommandLine& cl) {
    if (cl.traceSaves) traceSaves(engine.prefs());
    savePrefs(engine, cl);
    engine::Log::setSink(&engine::Log::printToStdout);
    configureAdSimulator(engine, findDataDir(cl));
    return loadFirstScene(engine, cl.scene);
}

int finishHeadless(engine::Engine& engine, const CommandLine& cl) {
    // Quitting comes first, so that what the game reads or saves as it quits counts in the
    // warnings and the list below.
    engine.notifyQuit();
    warnUnreadPrefs(engine);
    if (cl.printPrefs)
        for (const auto& [key, value] : engine.prefs().all()) std::printf("pref: %s=%d\n", key.c_str(), value);
    std::fflush(stdout);
    return engine.exitCode();
}

int runHeadless(const CommandLine& given) {
    InputScript script;
    std::string error;
    // A copy, because the recording's header may change the options; everything below must use cl,
    // not given.
    CommandLine cl = given;
    RecordingStart recording;
    if (!cl.inputFile.empty() &&
        (!script.load(cl.inputFile, error) || !applyRecordingHeader(script, cl.inputFile, cl, recording, error))) {
        std::printf("error: %s\n", error.c_str());
        return 2;
    }
    engine::EngineSettings settings = headlessSettings(cl);
    // A replay starts from the recorded save, kept in memory: the developer's own is never touched.
    if (recording.recording) settings.prefsFile.clear();
    engine::Engine engine(settings);
    // The recorded save goes in before startHeadless, so a --pref on the same key overrides it.
    for (const auto& [key, value] : recording.prefs) engine.prefs().setInt(key, value);
    if (!startHeadless(engine, cl)) return 2;

    const double frameSeconds = 1.0 / cl.fps;
    // Without --frames or --seconds the run lasts 10 seconds, 600 frames at 60 fps. Adding 0.5
    // rounds to the nearest frame.
    const long frames = cl.frames ? *cl.frames : static_cast<long>((cl.seconds ? *cl.seconds : 10.0) * cl.fps + 0.5);
    WatchPrinter watch(cl.watches);
    StateHashPrinter hashes(cl.traceHash);
    const InputScript::WidgetLocator locate = widgetLocator(engine);
    SaveNotice notice;
    ReplayCheck check(script.hashes());
    const InputScript::PauseHandler pause = [&engine](bool paused) { engine.notifyPause(paused); };
    for (long frame = 0; frame < frames && !engine.quitRequested(); ++frame) {
        // Input goes in before the step, so the frame that is about to run sees it.
        script.feed(engine.time().unscaledTime, engine.input(), locate, pause);
        engine.step(static_cast<float>(frameSeconds));
        notice.afterFrame(engine);
        watch.afterFrame(engine, engine.time().unscaledTime);
        hashes.afterFrame(engine, engine.time().unscaledTime);
        check.afterFrame(engine, engine.time().unscaledTime);
    }
    const int parted = check.finish();
    const int exitCode = finishHeadless(engine, cl);
    // The game's own failure code comes first; the replay check decides only when that code is 0.
    return exitCode != 0 ? exitCode : parted;
}
