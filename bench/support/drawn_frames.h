#pragma once
// Times the drawn frames of a benchmark's loop: a few untimed frames first so the pictures and
// buffers exist, then one engine step, draw and present per iteration. Sets the counters every
// drawing benchmark prints (fps, draw_calls, instances, allocs_per_frame) and returns the last
// frame's figures for any more a benchmark prints. Include bench/support/allocation_counter.h
// once in the program before this header.
#include "platform/backend/sdl.h"
#include "platform/engine.h"

#include <benchmark/benchmark.h>

namespace bench {

inline engine::RenderStats drawFrames(benchmark::State& state, engine::GameWindow& window, engine::Engine& e) {
    auto frame = [&] {
        window.pumpEvents(e);
        e.step(1.0f / 60.0f);
        window.render(e);
        window.present();
    };
    for (int i = 0; i < 3; ++i) frame();
    const long before = allocations.load();
    long frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    engine::RenderStats stats = window.lastFrameStats();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["instances"] = stats.instances;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(frames ? frames : 1);
    return stats;
}

} // namespace bench
