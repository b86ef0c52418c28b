// The bonus track, headless on one core, on the game's own level scene at level 2 (which has a
// gate): the cost of a gate's reward (the next bonus track's template loaded, built and put under
// the spider) and the frame cost while the spider rides it. Prints milliseconds ("ms": per start,
// per frame).
//
//   build/release/bench/bench_bonus_track
#include "game/ads/bonus_gate_reward.h"
#include "game/core/game_managers.h"
#include "platform/content.h"
#include "platform/spline.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <memory>

namespace {

std::unique_ptr<engine::Engine> levelScene() {
    engine::Log::setSink({});
    engine::EngineSettings s;
    s.assetsDir = SPIDER_ASSETS_DIR;
    auto engine = std::make_unique<engine::Engine>(s);
    engine->prefs().setInt("Level", 1);
    engine->loadScene(1);
    engine->step(1.0f / 60.0f);
    game::GameManagers::changeGameState(game::GameState::Gameplay);
    return engine;
}

// The first start of a scene loads the template from disk; later scenes share the loaded asset.
void BM_GateRewardBuildsTheBonusTrack(benchmark::State& state) {
    double total = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = levelScene();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        game::BonusGateReward::Current()->GateBonusEnter();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["ms"] = total / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GateRewardBuildsTheBonusTrack)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_FrameOnTheBonusTrack(benchmark::State& state) {
    auto engine = levelScene();
    game::BonusGateReward::Current()->GateBonusEnter();
    const engine::SplineFollower& bonus = *engine->find("BonusFollower")->getComponent<engine::SplineFollower>();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) engine->step(1.0f / 60.0f);
    const double total = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    state.counters["ms"] = total / static_cast<double>(state.iterations());
    // The share of the bonus track behind the spider: short of 1, every frame was on the track.
    state.SetLabel(fmt::format("{:.2f} of the track ridden", bonus.percent()));
}
// About 15 s of riding: the track is done well before its exit.
BENCHMARK(BM_FrameOnTheBonusTrack)->Unit(benchmark::kMillisecond)->Iterations(900);

} // namespace

BENCHMARK_MAIN();
