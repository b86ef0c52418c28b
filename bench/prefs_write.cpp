// What a saved change costs on this machine's disk under the store's durability policy (a
// rollback journal truncated at commit, every commit synced), against the WAL settings an earlier
// build used (WAL with synchronous NORMAL: no sync until a checkpoint, so a power cut could take
// minutes of progress) and WAL with every commit synced. One change, and a run's result (three
// keys in one transaction). The folder is $SPIDER_BENCH_DIR, else the system's temporary folder.
#include "platform/engine.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>

namespace {

std::string benchFile(const char* name) {
    const char* dir = std::getenv("SPIDER_BENCH_DIR");
    std::filesystem::path folder = dir ? dir : std::filesystem::temp_directory_path();
    folder /= "spider-bench-prefs";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return (folder / name).string();
}

void StoreChange(benchmark::State& state) {
    engine::Log::setSink({});
    const int keys = static_cast<int>(state.range(0));
    engine::Prefs prefs(benchFile("prefs.sqlite"));
    int value = 0;
    for (auto _ : state) {
        engine::Prefs::Batch batch(prefs);
        for (int k = 0; k < keys; ++k) prefs.setInt(k == 0 ? "Level" : k == 1 ? "savedcoins" : "Progress", ++value);
    }
    state.SetLabel("journal truncated at commit, synchronous FULL");
}
BENCHMARK(StoreChange)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

void WalChange(benchmark::State& state) {
    const int keys = static_cast<int>(state.range(0));
    const bool synced = state.range(1) != 0;
    sqlite3* db = nullptr;
    sqlite3_open(benchFile("wal.sqlite").c_str(), &db);
    sqlite3_exec(db,
                 synced ? "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                        : "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;",
                 nullptr, nullptr, nullptr);
    sqlite3_exec(db, "CREATE TABLE prefs (key TEXT PRIMARY KEY, value INTEGER NOT NULL)", nullptr, nullptr, nullptr);
    sqlite3_stmt* set = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO prefs VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                       -1, &set, nullptr);
    int value = 0;
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (int k = 0; k < keys; ++k) {
            sqlite3_bind_text(set, 1, k == 0 ? "Level" : k == 1 ? "savedcoins" : "Progress", -1, SQLITE_STATIC);
            sqlite3_bind_int(set, 2, ++value);
            sqlite3_step(set);
            sqlite3_reset(set);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(set);
    sqlite3_close(db);
    state.SetLabel(synced ? "WAL, synchronous FULL" : "WAL, synchronous NORMAL (not durable)");
}
BENCHMARK(WalChange)->Args({1, 0})->Args({3, 0})->Args({1, 1})->Args({3, 1})->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
