// Frame cost of the effects: N looping particle systems (100 particles a second, each living 1 s,
// so about 100 alive per system), N moving trails and N looping audio sources, on the headless
// 60 Hz clock. Prints the cost per live particle per frame and the heap allocations of a
// steady-state frame.
#include "platform/audio.h"
#include "platform/effects.h"
#include "platform/engine.h"

#include "bench/support/allocation_counter.h"

#include <benchmark/benchmark.h>

namespace {

class Circler : public engine::Component {
public:
    float angle = 0;
    void onUpdate() override {
        angle += engine::time().deltaTime;
        transform().setPosition({std::cos(angle) * 5.0f, 0.0f, std::sin(angle) * 5.0f});
    }
};

void EffectsFrame(benchmark::State& state) {
    engine::Log::setSink({});
    engine::Engine e;
    const int n = static_cast<int>(state.range(0));
    auto clip = std::make_shared<engine::AudioClip>(1, 8000, std::vector<std::int16_t>(8000));
    for (int i = 0; i < n; ++i) {
        engine::GameObject* o = e.createObject("o");
        o->setActive(false);
        auto* ps = o->addComponent<engine::ParticleSystem>();
        ps->emissionRate = 100.0f;
        ps->startLifetime = 1.0f;
        ps->gravity = 0.5f;
        ps->maxParticles = 200;
        o->addComponent<engine::TrailRenderer>();
        auto* source = o->addComponent<engine::AudioSource>();
        source->clip = clip;
        source->loop = true;
        o->addComponent<Circler>();
        o->setActive(true);
    }
    for (int i = 0; i < 120; ++i) e.step(1.0f / 60.0f); // two seconds: particles and trails at their steady size
    long particles = 0;
    for (auto* ps : e.findObjectsOfType<engine::ParticleSystem>()) particles += ps->particleCount();
    const long before = bench::allocations.load();
    long frames = 0;
    for (auto _ : state) {
        e.step(1.0f / 60.0f);
        ++frames;
    }
    const long steadyAllocations = bench::allocations.load() - before;
    // Seconds per live particle per frame; the SI suffix shows it in nanoseconds ("5.2n").
    state.counters["per_particle_frame"] = benchmark::Counter(
        static_cast<double>(frames) * particles, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["particles"] = static_cast<double>(particles);
    state.counters["allocs_per_frame"] = static_cast<double>(steadyAllocations) / static_cast<double>(frames);
}

} // namespace

BENCHMARK(EffectsFrame)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
