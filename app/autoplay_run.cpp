/*
 * Plays the game without a window, with an AutoplayPlayer acting in place of an input file. In
 * each frame the player acts before the engine steps and looks at the outcome after it, and the
 * watch and hash printers come last. Play ends when the player finishes or gets stuck, the game
 * quits or the frame cap is reached.
 */
#include "app/autoplay_run.h"

#include "app/autoplay/autoplay_player.h"
#include "app/command_line.h"
#include "app/headless_run.h"
#include "app/save_notice.h"
#include "app/state_hash_printer.h"
#include "app/watch_printer.h"

#include <cstdio>
#include <limits>

int runAutoplay(const CommandLine& cl) {
    engine::Engine engine(headlessSettings(cl));
    if (!startHeadless(engine, cl)) return 2;
    AutoplayPlayer player(
        cl.runs, cl.seed, [](const std::string& line) { std::printf("%s\n", line.c_str()); }, cl.freePlay);
    if (cl.skill) player.setSkill(Skill::of(*cl.skill));
    WatchPrinter watch(cl.watches);
    StateHashPrinter hashes(cl.traceHash);
    SaveNotice notice;
    const double frameSeconds = 1.0 / cl.fps;
    // --frames wins, else seconds round to the nearest frame: 2.5 at 60 fps gives 150.
    const long frames = cl.frames    ? *cl.frames
                        : cl.seconds ? static_cast<long>(*cl.seconds * cl.fps + 0.5)
                                     : std::numeric_limits<long>::max();
    for (long frame = 0; frame < frames && !engine.quitRequested() && !player.finished(); ++frame) {
        player.beforeFrame(engine);
        // Checked before the step, so a stuck player ends the run with 1 whatever exit code
        // finishHeadless returns.
        if (!player.stuck().empty()) {
            engine::Log::error(player.stuck());
            finishHeadless(engine, cl);
            return 1;
        }
        engine.step(static_cast<float>(frameSeconds));
        notice.afterFrame(engine);
        player.afterFrame(engine);
        watch.afterFrame(engine, engine.time().unscaledTime);
        hashes.afterFrame(engine, engine.time().unscaledTime);
    }
    return finishHeadless(engine, cl);
}
