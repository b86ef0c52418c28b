// Free play on the real level scene: after a completed level the spider takes the free-play
// switch and walks a circle by the joystick while 100 pedestrians pace the area and its 3 bosses
// chase it on the navigation mesh. FreePlayFrame is one 60 Hz frame of everything (navigation,
// physics, the game's components) on one core: target at most 0.5 ms. FreePlayNavMeshBuild
// builds the area's navigation mesh from its ground: target at most 200 ms; FreePlayNavMeshRead
// reads it from its baked file, as a level's first frame does (each fails when the mesh did not
// come that way).
//
//   build/release/bench/bench_free_play
#include "game/core/game_managers.h"
#include "game/core/reference_manager.h"
#include "game/freeplay/area_boss.h"
#include "game/freeplay/pedestrian.h"
#include "game/freeplay/player_detection.h"
#include "game/player/spider_controller.h"
#include "platform/content.h"
#include "platform/navigation.h"
#include "platform/ui.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

constexpr int pedestrians = 100;

std::unique_ptr<engine::Engine> levelScene() {
    engine::Log::setSink({});
    engine::EngineSettings settings;
    settings.assetsDir = SPIDER_ASSETS_DIR;
    auto e = std::make_unique<engine::Engine>(settings);
    e->loadScene(1);
    e->step(1.0f / 60);
    return e;
}

// Finishes the run, takes the switch and fills the area up to `pedestrians` walkers.
void enterFreePlay(engine::Engine& e) {
    game::GameManagers::changeGameState(game::GameState::Gameplay);
    e.step(1.0f / 60);
    game::GameManagers::changeGameState(game::GameState::Complete);
    for (int i = 0; i < 70; ++i) e.step(1.0f / 60);
    e.find("Canvas/CompletePanel/FreePlayButton")->getComponent<engine::Button>()->click();
    e.step(1.0f / 60);
    auto templateOf = [](int n) {
        return engine::assets().load<engine::Template>("templates/freeplay/Pedestrian0" + std::to_string(n));
    };
    engine::Transform& crowd = e.find("FreePlay/Pedestrians")->transform();
    const glm::vec3 centre = crowd.position() + glm::vec3(0, 0, 4);
    for (int i = static_cast<int>(e.findObjectsOfType<game::Pedestrian>().size()); i < pedestrians; ++i) {
        const std::optional<glm::vec3> at = engine::navigation().randomPoint(centre, 34.0f);
        if (!at) continue;
        engine::GameObject* walker = engine::instantiate(*templateOf(1 + i % 3), *at, glm::quat(1, 0, 0, 0), &crowd);
        walker->getComponent<game::Pedestrian>()->CanMove = true;
    }
    // The bench watches the chase, not its end: the spider neither eats nor is hit.
    game::ReferenceManager::Instance()->spiderController->Collider()->setEnabled(false);
    for (game::PlayerDetection* zone : e.findObjectsOfType<game::PlayerDetection>()) zone->collider->setEnabled(false);
    for (game::AreaBoss* boss : e.findObjectsOfType<game::AreaBoss>()) {
        boss->target = &game::ReferenceManager::Instance()->spiderController->transform();
        boss->canCatch = true;
    }
    for (int i = 0; i < 150; ++i) e.step(1.0f / 60); // the bosses' agents start after 2 s
}

void FreePlayFrame(benchmark::State& state) {
    std::unique_ptr<engine::Engine> e = levelScene();
    enterFreePlay(*e);
    engine::Input& input = e->input();
    const glm::vec2 touch(540, 1400);
    input.queuePointerDown(touch);
    e->step(1.0f / 60);
    long frames = 0;
    for (auto _ : state) {
        const float a = static_cast<float>(frames) * 0.02f; // a slow circle of the stick
        input.queuePointerMove(touch + 200.0f * glm::vec2(std::cos(a), std::sin(a)));
        e->step(1.0f / 60);
        ++frames;
    }
    state.counters["pedestrians"] = static_cast<double>(e->findObjectsOfType<game::Pedestrian>().size());
    state.counters["agents"] = static_cast<double>(engine::navigation().agentCount());
}

// The area moved a cell aside and back: ground that is neither the current mesh's nor baked.
glm::vec3 aside(int i) { return glm::vec3(i % 2 ? 0.4f : 0.0f, 0.0f, 0.0f); }

void FreePlayNavMeshBuild(benchmark::State& state) {
    std::unique_ptr<engine::Engine> e = levelScene();
    engine::Transform& area = e->find("FreePlay")->transform();
    const glm::vec3 home = area.position();
    int i = 0;
    for (auto _ : state) {
        area.setPosition(home + aside(++i) + glm::vec3(0.0f, 0.0f, 0.4f)); // never the baked place
        benchmark::DoNotOptimize(engine::navigation().rebuild());
    }
    if (engine::navigation().meshOrigin() != engine::NavMeshOrigin::Built)
        state.SkipWithError("the mesh was not built");
}

// What a level's first frame does: the area's mesh read from its baked file.
void FreePlayNavMeshRead(benchmark::State& state) {
    std::unique_ptr<engine::Engine> e = levelScene();
    engine::Transform& area = e->find("FreePlay")->transform();
    const glm::vec3 home = area.position();
    for (auto _ : state) {
        state.PauseTiming();
        area.setPosition(home + aside(1));
        engine::navigation().rebuild();
        area.setPosition(home);
        state.ResumeTiming();
        benchmark::DoNotOptimize(engine::navigation().rebuild());
    }
    if (engine::navigation().meshOrigin() != engine::NavMeshOrigin::Baked)
        state.SkipWithError("the mesh was not read from its baked file");
}

} // namespace

BENCHMARK(FreePlayFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(FreePlayNavMeshBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(FreePlayNavMeshRead)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
