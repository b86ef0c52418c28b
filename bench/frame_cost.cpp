// Frame cost of the engine's loops: N objects, each with a per-frame and a physics-step
// component, on the fixed 50 Hz step (one physics step per frame). Prints nanoseconds per object
// per frame and the heap allocations of a steady-state frame.
#include "platform/engine.h"

#include "bench/support/allocation_counter.h"

#include <benchmark/benchmark.h>

namespace {

class Spinner : public engine::Component {
public:
    float angle = 0;
    void onUpdate() override { angle += engine::time().deltaTime; }
};

class Mover : public engine::Component {
public:
    void onFixedStep() override {
        glm::vec3 p = transform().localPosition();
        p.x += 0.01f * engine::time().deltaTime;
        transform().setLocalPosition(p);
    }
};

void FrameCost(benchmark::State& state) {
    engine::Log::setSink({});
    engine::Engine e;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        engine::GameObject* o = e.createObject("o");
        o->addComponent<Spinner>();
        o->addComponent<Mover>();
    }
    for (int i = 0; i < 3; ++i) e.step(0.02f); // starts and first-frame work
    long before = bench::allocations.load();
    long frames = 0;
    for (auto _ : state) {
        e.step(0.02f);
        ++frames;
    }
    long steadyAllocations = bench::allocations.load() - before;
    // Seconds per object per frame; the SI suffix shows it in nanoseconds ("5.2n").
    state.counters["per_object_frame"] =
        benchmark::Counter(static_cast<double>(frames) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(steadyAllocations) / static_cast<double>(frames);
}

} // namespace

BENCHMARK(FrameCost)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
