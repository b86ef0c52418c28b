// Frame cost of the level scene's home screen with its spider gallery: never opened, open with a
// finger flinging the thirty cards every 40 frames, and slid out again after a visit (the gallery
// stays active off screen). The time is per frame; gallery_widgets counts its interface objects.
#include "game/economy/spider_store_handler.h"
#include "platform/engine.h"
#include "platform/ui.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

enum Mode { Closed, OpenFlinging, ClosedAfterVisit };

void GalleryFrame(benchmark::State& state) {
    engine::Log::setSink({});
    engine::EngineSettings settings;
    settings.assetsDir = SPIDER_ASSETS_DIR;
    engine::Engine e(settings);
    e.input().setScreenSize({1080, 1920});
    e.loadScene(1);
    auto steps = [&](int n) {
        for (int i = 0; i < n; ++i) e.step(1.0f / 60.0f);
    };
    steps(75); // the gallery sets itself up a second after the scene starts
    game::SpiderStoreHandler* store = e.findObjectOfType<game::SpiderStoreHandler>();
    const auto mode = static_cast<Mode>(state.range(0));
    if (mode != Closed) {
        store->OpenSpiderStore();
        steps(150);
    }
    if (mode == ClosedAfterVisit) {
        store->ActiveSpiderPanel(0);
        steps(30);
    }
    const glm::vec2 list{540, 1300};
    long frame = 0;
    for (auto _ : state) {
        if (mode == OpenFlinging) {
            // Each 40 frames a swipe of three moves, up and down in turn, let go while moving.
            const long at = frame % 40;
            const float way = frame % 80 < 40 ? -60.0f : 60.0f;
            if (at == 0) e.input().queuePointerDown(list);
            else if (at <= 3) e.input().queuePointerMove(list + glm::vec2(0.0f, way * static_cast<float>(at)));
            else if (at == 4) e.input().queuePointerUp();
        }
        e.step(1.0f / 60.0f);
        ++frame;
    }
    std::vector<engine::RectTransform*> widgets;
    store->gameObject().getComponentsInChildren(widgets, true);
    state.counters["gallery_widgets"] = static_cast<double>(widgets.size());
    state.SetLabel(mode == Closed         ? "never opened"
                   : mode == OpenFlinging ? "open, flinging"
                                          : "slid out after a visit");
}
BENCHMARK(GalleryFrame)->Arg(Closed)->Arg(OpenFlinging)->Arg(ClosedAfterVisit)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
