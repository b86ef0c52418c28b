// Cost of advancing running tweens: N objects each with an endless yoyo tween (local moves, or
// float value tweens with a getter and setter), stepped one frame at a time. Prints nanoseconds
// per tween per frame and the heap allocations of a steady-state frame.
#include "platform/engine.h"
#include "platform/tween.h"

#include "bench/support/allocation_counter.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

class Gauge : public engine::Component {
public:
    float fill = 0.0f;
};

template <class Start>
void run(benchmark::State& state, Start start) {
    engine::Log::setSink({});
    engine::Engine e;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) start(*e.createObject("o"), i);
    for (int i = 0; i < 3; ++i) e.step(1.0f / 60.0f);
    const long before = bench::allocations.load();
    long frames = 0;
    for (auto _ : state) {
        e.step(1.0f / 60.0f);
        ++frames;
    }
    const long steadyAllocations = bench::allocations.load() - before;
    if (engine::tweens().count() != n) state.SkipWithError("tweens ended during the run");
    // Seconds per tween per frame; the SI suffix shows it in nanoseconds ("25n").
    state.counters["per_tween_frame"] =
        benchmark::Counter(static_cast<double>(frames) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(steadyAllocations) / static_cast<double>(frames);
}

void LocalMoveTweens(benchmark::State& state) {
    run(state, [](engine::GameObject& o, int i) {
        engine::tweenLocalMove(o.transform(), {1.0f, static_cast<float>(i % 7), 0.0f}, 0.5f + 0.001f * (i % 100))
            .setEase(engine::Ease::InOutSine)
            .setLoops(-1, engine::LoopType::Yoyo);
    });
}

void ValueTweens(benchmark::State& state) {
    run(state, [](engine::GameObject& o, int i) {
        auto* g = o.addComponent<Gauge>();
        engine::tweenValue(
            g, [g] { return g->fill; }, [g](float v) { g->fill = v; }, 1.0f, 0.5f + 0.001f * (i % 100))
            .setLoops(-1, engine::LoopType::Yoyo);
    });
}

} // namespace

BENCHMARK(LocalMoveTweens)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ValueTweens)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
