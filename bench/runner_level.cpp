// A whole runner level played headless: the real level scene with level template N (the saved
// level key), play requested, and a careful player steering each frame into the lane ahead that
// holds no hazard and no stronger creature, 60 frames a second until the follower reaches the
// track's end or the run ends. Prints how many times faster than real time the level runs on one
// core ("x_realtime"), the simulated seconds and the frames of one run, and whether the run ended
// in Complete ("completed_run").
//
//   build/release/bench/bench_runner_level
#include "tests/support/careful_player.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

void RunnerLevel(benchmark::State& state) {
    engine::Log::setSink({});
    const int level = static_cast<int>(state.range(0));
    CarefulPlayer::Run run;
    double wall = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine::EngineSettings settings;
        settings.assetsDir = SPIDER_ASSETS_DIR;
        engine::Engine engine(settings);
        run = CarefulPlayer::play(engine, level);
        wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(wall);
    }
    state.counters["x_realtime"] = run.seconds / wall;
    state.counters["sim_seconds"] = run.seconds;
    state.counters["frames"] = static_cast<double>(run.frames);
    state.counters["completed_run"] = run.end == game::GameState::Complete;
}

} // namespace

BENCHMARK(RunnerLevel)->Arg(0)->Arg(10)->Arg(19)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
