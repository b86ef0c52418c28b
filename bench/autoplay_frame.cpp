// The autoplay player's look-and-steer step on the real level scene with creatures along the
// track: nanoseconds per decision (find the spider, the things ahead, pick a target, move the
// finger). Argument: creatures spread evenly along the track, a third of them too strong.
#include "app/autoplay/autoplay_player.h"
#include "game/core/game_managers.h"
#include "game/player/health_ui_handler.h"
#include "platform/engine.h"
#include "platform/spline.h"
#include "platform/ui.h"

#include <benchmark/benchmark.h>

namespace {

void placeCreatures(engine::Engine& engine, int count) {
    const auto* track = engine.find("Track")->getComponent<engine::SplineComputer>();
    for (int i = 0; i < count; ++i) {
        const engine::SplineSample at = track->evaluate((i + 0.5) / count);
        engine::GameObject* creature = engine.createObject("Creature");
        creature->transform().setPosition(at.position + at.right * engine.random().range(-3.0f, 3.0f));
        engine::GameObject* badge = engine.createObject("Badge", &creature->transform());
        auto* number = badge->addComponent<engine::Text>();
        const bool eatable = i % 3 != 0;
        number->text = eatable ? "01" : "05";
        number->color = eatable ? engine::Color{0, 1, 0, 1} : engine::Color{1, 0, 0, 1};
        badge->addComponent<game::HealthUIHandler>()->levelTextCount = number;
    }
}

void BM_AutoplayDecision(benchmark::State& state) {
    engine::Log::setSink({});
    engine::EngineSettings settings;
    settings.assetsDir = SPIDER_ASSETS_DIR;
    engine::Engine engine(settings);
    engine.loadScene("Level");
    placeCreatures(engine, static_cast<int>(state.range(0)));
    AutoplayPlayer player(1, 1, [](const std::string&) {});
    // Play until the spider is a quarter of the way along, steering all the while.
    const auto* follower = engine.find("Follower")->getComponent<engine::SplineFollower>();
    for (int frame = 0; frame < 60 * 60 && follower->percent() < 0.25; ++frame) {
        player.beforeFrame(engine);
        engine.step(1.0f / 60.0f);
        player.afterFrame(engine);
    }
    if (game::GameManagers::gameState != game::GameState::Gameplay) state.SkipWithError("the run did not start");
    for (auto _ : state) player.beforeFrame(engine);
}
BENCHMARK(BM_AutoplayDecision)->Arg(100)->Arg(1000)->Arg(10000);

} // namespace

BENCHMARK_MAIN();
