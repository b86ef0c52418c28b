// Spline costs on a named scene: a winding, climbing track of 50 points and about 1,000 units.
// Prints nanoseconds per evaluate(), per project() and per follower step, the table size, and
// the heap allocations per call of the steady-state calls (expected 0).
#include "platform/engine.h"
#include "platform/spline.h"

#include "bench/support/allocation_counter.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// 50 points about 20 units apart, swinging left and right and over gentle hills.
std::vector<engine::SplinePoint> windingTrack() {
    std::vector<engine::SplinePoint> points;
    for (int i = 0; i < 50; ++i) {
        const float k = static_cast<float>(i);
        points.push_back({{12.0f * std::sin(k * 0.6f), 3.0f * std::sin(k * 0.25f), -19.0f * k}});
    }
    return points;
}

struct TrackScene {
    engine::Engine engine;
    engine::SplineComputer* track;
    TrackScene() {
        engine::Log::setSink({});
        track = engine.createObject("Track")->addComponent<engine::SplineComputer>();
        track->transform().setPosition({5, 0, -3});
        track->setPoints(windingTrack());
    }
};

void report(benchmark::State& state, long allocationsBefore, const engine::SplineComputer& track) {
    state.counters["allocs_per_call"] =
        static_cast<double>(bench::allocations.load() - allocationsBefore) / static_cast<double>(state.iterations());
    state.counters["table_entries"] = static_cast<double>(track.sampleCount());
    state.counters["length"] = track.length();
}

void SplineEvaluate(benchmark::State& state) {
    TrackScene scene;
    double percents[1024];
    for (int i = 0; i < 1024; ++i) percents[i] = std::fmod(i * 0.6180339887, 1.0);
    int i = 0;
    const long before = bench::allocations.load();
    for (auto _ : state) {
        engine::SplineSample s = scene.track->evaluate(percents[i++ & 1023]);
        benchmark::DoNotOptimize(s);
    }
    report(state, before, *scene.track);
}

void SplineProject(benchmark::State& state) {
    TrackScene scene;
    glm::vec3 probes[64];
    for (int i = 0; i < 64; ++i) {
        engine::SplineSample s = scene.track->evaluate(std::fmod(i * 0.6180339887, 1.0));
        probes[i] = s.position + 1.5f * s.right + 0.5f * s.up;
    }
    int i = 0;
    const long before = bench::allocations.load();
    for (auto _ : state) benchmark::DoNotOptimize(scene.track->project(probes[i++ & 63]));
    report(state, before, *scene.track);
}

// One follower step as onUpdate runs it: advance by the frame's distance, place and turn the
// object; its child (the spider) rides along. Looping, so it never stops.
void SplineFollowerStep(benchmark::State& state) {
    TrackScene scene;
    auto* follower = scene.engine.createObject("Runner")->addComponent<engine::SplineFollower>();
    scene.engine.createObject("Spider", &follower->transform())->transform().setLocalPosition({1, 0, 0});
    follower->wrap = engine::SplineWrap::Loop;
    follower->setSpline(scene.track);
    follower->followSpeed = 14;
    const long before = bench::allocations.load();
    for (auto _ : state) follower->advance(1.0f / 60.0f);
    benchmark::DoNotOptimize(follower->percent());
    report(state, before, *scene.track);
}

void SplineRebuild(benchmark::State& state) {
    TrackScene scene;
    for (auto _ : state) scene.track->rebuild();
    state.counters["table_entries"] = static_cast<double>(scene.track->sampleCount());
}

} // namespace

BENCHMARK(SplineEvaluate);
BENCHMARK(SplineProject);
BENCHMARK(SplineFollowerStep);
BENCHMARK(SplineRebuild)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
