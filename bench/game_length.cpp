// The whole game on levels made longer by the level generator: level 10 and 19 of the runner
// scene at 1x, 10x and 30x their length (same density, so the same amount in view at once),
// played by the careful player for 30 s of game time after its first second. Cost must follow
// what is seen, so the frame should cost the same at every length. Prints per run:
//   ms_per_frame      wall time of a frame, and ms_per_frame_x1 the 1x figure of the same level
//   x_of_1x           ms_per_frame over the 1x figure; target beside it (target_x_of_1x: 1.5 at
//                     10x, 2 at 30x)
//   allocs_per_frame  heap allocations of a steady frame, allocations their count over the 30 s
//                     (target_allocs_per_frame: 0)
//   parse_ms, instantiate_ms, first_frame_ms, load_ms  the level's load in a fresh engine, split,
//                     and its whole (target_load_ms: 10 at 1x, 50 at 30x)
//   first_reload_ms   the same level loaded again in the running game, as a retry or the next
//                     level loads it (its files are read and checked already), the first time
//   reload_ms         the median of the next kReloads such loads: the wait a player has at a
//                     retry; target_reload_ms beside it (10 at 1x, 50 at 30x)
//   creatures         creatures the level holds
//
//   build/release/bench/bench_game_length
#include "tests/support/careful_player.h"
#include "tools/level_generator/content_writer.h"
#include "tools/level_generator/level_plan.h"

#include "bench/support/allocation_counter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A resources folder that is the real one but for one level: level `level` at `length` times its
// length, written by the generator; made once per pair and removed at exit.
class StretchedAssets {
public:
    ~StretchedAssets() {
        std::error_code ignored;
        for (const auto& [key, dir] : made_) fs::remove_all(dir, ignored);
    }
    std::string folderFor(int level, int length) {
        const auto key = std::make_pair(level, length);
        if (auto it = made_.find(key); it != made_.end()) return it->second.string();
        const fs::path dir = fs::temp_directory_path() / ("spider-length-" + std::to_string(::getpid()) + "-" +
                                                          std::to_string(level) + "x" + std::to_string(length));
        fs::create_directories(dir / "levels");
        for (const fs::directory_entry& e : fs::directory_iterator(SPIDER_ASSETS_DIR))
            if (e.path().filename() != "levels") fs::create_symlink(e.path(), dir / e.path().filename());
        // The level scene checks that every slot has its level.
        const std::string stretchedLevel = "Level" + std::to_string(level) + ".json";
        for (const fs::directory_entry& e : fs::directory_iterator(fs::path(SPIDER_ASSETS_DIR) / "levels"))
            if (e.path().filename() != stretchedLevel)
                fs::create_symlink(e.path(), dir / "levels" / e.path().filename());
        {
            engine::Engine measuring; // the generator measures its curves with the engine's spline
            levelgen::ContentWriter(dir.string()).writeLevel(levelgen::planLevel(level, static_cast<float>(length)));
        }
        made_[key] = dir;
        return dir.string();
    }

private:
    std::map<std::pair<int, int>, fs::path> made_;
};

StretchedAssets stretched;
constexpr int kReloads = 5;          // a median of a few, since one load is at the machine's mercy
std::map<int, double> oneTimesFrame; // by level: the 1x figure, run first

void GameLength(benchmark::State& state) {
    engine::Log::setSink({});
    const int level = static_cast<int>(state.range(0));
    const int length = static_cast<int>(state.range(1));
    const std::string folder = stretched.folderFor(level, length);
    double parse = 0, instantiate = 0, firstFrame = 0, firstReload = 0, reload = 0, frameMs = 0, allocsPerFrame = 0;
    long allocations = 0;
    int creatures = 0;
    for (auto _ : state) {
        engine::EngineSettings settings;
        settings.assetsDir = folder;
        engine::Engine engine(settings);
        auto start = Clock::now();
        engine::assets().load<engine::Template>("levels/Level" + std::to_string(level));
        parse = msSince(start);
        engine.prefs().setInt("Level", level);
        start = Clock::now();
        engine.loadScene(1);
        instantiate = msSince(start);
        if (engine.quitRequested()) {
            state.SkipWithError("the level scene did not load");
            return;
        }
        start = Clock::now();
        engine.step(CarefulPlayer::kFrame);
        firstFrame = msSince(start);
        creatures = static_cast<int>(engine.findObjectsOfType<game::SpiderEnemy>().size());

        CarefulPlayer player(engine);
        CarefulPlayer::Run run;
        player.playFor(run, 1.0, false); // the play request's panels and tweens settle
        const long allocationsBefore = bench::allocations.load();
        const long framesBefore = run.frames;
        start = Clock::now();
        player.playFor(run, 30.0, false);
        const double wall = msSince(start);
        const long frames = run.frames - framesBefore;
        frameMs = wall / static_cast<double>(frames);
        allocations = bench::allocations.load() - allocationsBefore;
        allocsPerFrame = static_cast<double>(allocations) / static_cast<double>(frames);
        state.SetIterationTime(wall / 1000.0);

        const auto reloadOnce = [&engine] {
            const auto began = Clock::now();
            engine.loadScene(1);
            engine.step(CarefulPlayer::kFrame);
            return msSince(began);
        };
        firstReload = reloadOnce();
        std::array<double, kReloads> reloads{};
        for (double& r : reloads) r = reloadOnce();
        std::nth_element(reloads.begin(), reloads.begin() + kReloads / 2, reloads.end());
        reload = reloads[kReloads / 2];
    }
    if (length == 1) oneTimesFrame[level] = frameMs;
    state.counters["ms_per_frame"] = frameMs;
    // Every row has every column; without its 1x run (filtered out) the ratio reads 0.
    const auto it = oneTimesFrame.find(level);
    state.counters["ms_per_frame_x1"] = it != oneTimesFrame.end() ? it->second : 0.0;
    state.counters["x_of_1x"] = it != oneTimesFrame.end() ? frameMs / it->second : 0.0;
    state.counters["target_x_of_1x"] = length >= 30 ? 2.0 : length >= 10 ? 1.5 : 1.0;
    state.counters["allocs_per_frame"] = allocsPerFrame;
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["target_allocs_per_frame"] = 0.0;
    state.counters["parse_ms"] = parse;
    state.counters["instantiate_ms"] = instantiate;
    state.counters["first_frame_ms"] = firstFrame;
    state.counters["load_ms"] = parse + instantiate + firstFrame;
    state.counters["first_reload_ms"] = firstReload;
    state.counters["reload_ms"] = reload;
    const double targetLoadMs = length <= 1 ? 10.0 : 50.0;
    state.counters["target_load_ms"] = targetLoadMs;
    state.counters["target_reload_ms"] = targetLoadMs;
    state.counters["creatures"] = creatures;
}

} // namespace

// Each level's 1x run comes first: the longer runs are read against it.
BENCHMARK(GameLength)
    ->ArgNames({"level", "length"})
    ->Args({10, 1})
    ->Args({10, 10})
    ->Args({10, 30})
    ->Args({19, 1})
    ->Args({19, 10})
    ->Args({19, 30})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_MAIN();
