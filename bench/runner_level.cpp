// A whole runner level played headless: the real level scene with level template N (the saved
// level key), play requested, the spider weaving across its lane, 60 frames a second until the
// follower reaches the track's end or the run ends. Prints how many times faster than real time
// the level runs on one core ("x_realtime"), the simulated seconds and the frames of one run.
//
//   build/release/bench/bench_runner_level
#include "game/core/game_managers.h"
#include "platform/engine.h"
#include "platform/spline.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// One run of level `level`; returns the simulated seconds.
double playLevel(int level, long& frameCount) {
    engine::EngineSettings settings;
    settings.assetsDir = SPIDER_ASSETS_DIR;
    engine::Engine engine(settings);
    engine.prefs().setInt("Level", level);
    engine.loadScene(1);
    if (engine.quitRequested()) throw std::runtime_error(engine.contentFailure());
    engine.step(kFrame);
    game::GameManagers::changeGameState(game::GameState::Gameplay);
    const engine::SplineFollower* follower = engine.find("Follower")->getComponent<engine::SplineFollower>();
    engine::Ref<engine::SplineFollower> carried(follower);
    double seconds = 0;
    frameCount = 0;
    // A level at the slowest speed lasts under 130 s; the cap only guards a stuck run.
    while (seconds < 200.0 && carried && !carried->atEnd() && game::GameManagers::gameState == game::GameState::Gameplay) {
        engine.input().setAxis("Horizontal", 0.6f * static_cast<float>(std::sin(seconds * 1.3)));
        engine.step(kFrame);
        seconds += kFrame;
        ++frameCount;
    }
    return seconds;
}

void RunnerLevel(benchmark::State& state) {
    engine::Log::setSink({});
    const int level = static_cast<int>(state.range(0));
    double simulated = 0, wall = 0;
    long frames = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        simulated = playLevel(level, frames);
        wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(wall);
    }
    state.counters["x_realtime"] = simulated / wall;
    state.counters["sim_seconds"] = simulated;
    state.counters["frames"] = static_cast<double>(frames);
}

} // namespace

BENCHMARK(RunnerLevel)->Arg(0)->Arg(10)->Arg(19)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
