// The look templates as the runner uses them: N creature looks (the thirty creatures and thirty
// spider forms in turn, ~25 shapes each) all walking, so every gait poses its legs each frame.
// CreatureLooksStep prints the engine frame per creature and the heap allocations of a
// steady-state frame; CreatureLooksView draws 1,000 of them along a runner track at 1080x1920
// on the software renderer and prints frames per second, draw calls and shape instances. Run the
// view under a display, e.g.
//   xvfb-run -a env LIBGL_ALWAYS_SOFTWARE=1 build/release/bench/bench_creature_looks
#include "platform/animation.h"
#include "platform/backend/sdl.h"
#include "platform/camera.h"
#include "platform/content.h"
#include "platform/content/template.h"
#include "platform/engine.h"
#include "platform/render_settings.h"

#include <benchmark/benchmark.h>

#include "bench/support/allocation_counter.h"
#include "bench/support/drawn_frames.h"
#include "bench/support/offscreen_window.h"

#include <cstdio>
#include <vector>

namespace {

using namespace engine;

EngineSettings gameAssets() {
    EngineSettings s;
    s.assetsDir = std::string(SPIDER_SOURCE_DIR) + "/assets";
    return s;
}

// n walking looks in rows of ten along -Z, two units apart.
void spawnWalkers(int n) {
    std::vector<std::shared_ptr<Template>> looks;
    char name[48];
    for (int i = 1; i <= 30; ++i) {
        std::snprintf(name, sizeof name, "templates/looks/Creature%02d", i);
        looks.push_back(engine::assets().load<Template>(name));
        std::snprintf(name, sizeof name, "templates/looks/SpiderForm%02d", i);
        looks.push_back(engine::assets().load<Template>(name));
    }
    for (int i = 0; i < n; ++i) {
        GameObject* o =
            engine::instantiate(*looks[static_cast<std::size_t>(i) % looks.size()],
                                glm::vec3(-2.5f + 2.5f * (i % 3), 0.0f, 4.0f - 2.0f * (i / 3)), glm::quat(1, 0, 0, 0));
        o->getComponent<Animator>()->setTrigger("Walk");
    }
}

void CreatureLooksStep(benchmark::State& state) {
    Log::setSink({});
    Engine e(gameAssets());
    const int n = static_cast<int>(state.range(0));
    spawnWalkers(n);
    for (int i = 0; i < 3; ++i) e.step(1.0f / 60.0f);
    const long before = bench::allocations.load();
    long frames = 0;
    for (auto _ : state) {
        e.step(1.0f / 60.0f);
        ++frames;
    }
    state.counters["per_creature"] =
        benchmark::Counter(static_cast<double>(frames) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(frames ? frames : 1);
}

void CreatureLooksView(benchmark::State& state) {
    std::unique_ptr<GameWindow> window = bench::openOffscreenWindow(state);
    if (!window) return;
    Log::setSink({});
    {
        Engine e(gameAssets());
        renderSettings().setFog(true);
        renderSettings().setFogColor({0.86f, 0.9f, 0.95f, 1});
        renderSettings().setFogDistances(30, 140);
        GameObject* eye = createObject("Camera");
        eye->setTag("MainCamera");
        eye->transform().setPosition({0, 7, 11});
        eye->transform().setEulerAngles({-22, 0, 0});
        eye->addComponent<Camera>()->farClipPlane = 160;
        spawnWalkers(1000);
        bench::drawFrames(state, *window, e);
    }
}

} // namespace

BENCHMARK(CreatureLooksStep)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(CreatureLooksView)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK_MAIN();
