// Frame cost of the level variants, headless on one core: a race of the real race scene with
// seven opponents (its three slots copied to seven, each on its own follower with its own label,
// ranked every frame), and a shooting level of the real bounce scene with about 50 bullets in
// flight. Prints milliseconds per frame; the target is at most 0.3 ms each.
//
//   build/release/bench/bench_variant_levels
#include "game/core/game_managers.h"
#include "game/core/reference_manager.h"
#include "game/player/spider_controller.h"
#include "game/variants/firing_system.h"
#include "platform/content.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

constexpr int kOpponents = 7;

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// A resources folder that is the game's own, but for a race scene with seven opponent slots.
fs::path sevenOpponentRace() {
    const fs::path source(SPIDER_ASSETS_DIR);
    const fs::path root = fs::temp_directory_path() / "spider-bench-race";
    fs::remove_all(root);
    fs::create_directories(root / "scenes");
    for (const char* entry : {"data", "levels", "templates", "sounds", "fonts"})
        fs::create_directory_symlink(source / entry, root / entry);
    json scene = json::parse(std::ifstream(source / "scenes/Race.json"));
    json sheet = {{"type", "RaceAiSpiderDataSheet"}, {"racerSpdierDatas", json::array()}};
    for (json& object : scene["objects"]) {
        if (object["name"] == "Racers") {
            const std::string first = object["children"][0].dump();
            object["children"] = json::array();
            for (int r = 1; r <= kOpponents; ++r) {
                json racer = json::parse(replaceAll(first, "Racer1", "Racer" + std::to_string(r)));
                racer["components"][0]["offset"] = {-3.3 + 1.1 * (r - 1), 0};
                object["children"].push_back(racer);
            }
        }
        for (json& c : object["components"]) {
            if (c["type"] == "RacerManager") {
                c["ais"] = c["racerAis"] = json::array();
                c["racerAis"].push_back("Follower/Spider");
                for (int r = 1; r <= kOpponents; ++r) {
                    c["ais"].push_back("Racers/Racer" + std::to_string(r) + "/Ai");
                    c["racerAis"].push_back("Racers/Racer" + std::to_string(r) + "/Ai");
                }
                c["raceAiSpiderDataSheets"] = {"scenes/Sheet7"};
            }
            if (c["type"] == "RaceEndPoint") {
                c["AllAis"] = json::array();
                for (int r = 1; r <= kOpponents; ++r) c["AllAis"].push_back("Racers/Racer" + std::to_string(r));
            }
        }
    }
    for (int r = 0; r < kOpponents; ++r)
        sheet["racerSpdierDatas"].push_back(
            {{"RacerSpider", "templates/forms/SpiderForm" + std::string(r < 9 ? "0" : "") + std::to_string(r + 1)},
             {"Speed", 12.0 + 0.5 * r},
             {"AiName", "Racer" + std::to_string(r + 1)}});
    std::ofstream(root / "scenes/Race.json") << scene.dump();
    std::ofstream(root / "scenes/Sheet7.json") << sheet.dump();
    std::ofstream(root / "build.json") << R"({"scenes": [{"index": 2, "name": "Race", "file": "scenes/Race"}]})";
    return root;
}

// Plays on without the player's own end: its collider is off, so nothing on the track ends the run.
void startPlay(engine::Engine& engine) {
    for (int i = 0; i < 3; ++i) engine.step(1.0f / 60.0f);
    game::GameManagers::changeGameState(game::GameState::Gameplay);
    game::ReferenceManager::Instance()->spiderController->Collider()->setEnabled(false);
}

void RaceWithSevenOpponents(benchmark::State& state) {
    engine::Log::setSink({});
    engine::EngineSettings settings;
    settings.assetsDir = sevenOpponentRace().string();
    engine::Engine engine(settings);
    engine.loadScene(2);
    startPlay(engine);
    for (int i = 0; i < 120; ++i) engine.step(1.0f / 60.0f); // the racers are under way
    for (auto _ : state) engine.step(1.0f / 60.0f);
    state.counters["racers"] = static_cast<double>(engine.findObjectsOfType<engine::SplineFollower>().size());
}

void ShootingWithFiftyBullets(benchmark::State& state) {
    engine::Log::setSink({});
    engine::EngineSettings settings;
    settings.assetsDir = SPIDER_ASSETS_DIR;
    engine::Engine engine(settings);
    // The first gun, refitted: a shot every frame from a pool of 56, so about 50 are in the air.
    auto pistol = engine::assets().load<game::WeaponData>("data/weapons/Pistol");
    pistol->dataSheet.megSize = 56;
    pistol->dataSheet.fireRate = 0.01f;
    engine.loadScene(3);
    startPlay(engine);
    for (int i = 0; i < 150; ++i) engine.step(1.0f / 60.0f); // the air fills
    const game::FiringSystem* gun = engine.findObjectOfType<game::FiringSystem>();
    double inFlight = 0;
    long frames = 0;
    for (auto _ : state) {
        engine.step(1.0f / 60.0f);
        inFlight += static_cast<double>(gun->pooler->instances.size()) - gun->pooler->freeCount();
        ++frames;
    }
    state.counters["bullets_in_flight"] = inFlight / static_cast<double>(frames);
}

} // namespace

BENCHMARK(RaceWithSevenOpponents)->Unit(benchmark::kMillisecond)->Iterations(1500);
BENCHMARK(ShootingWithFiftyBullets)->Unit(benchmark::kMillisecond)->Iterations(1500);
BENCHMARK_MAIN();
