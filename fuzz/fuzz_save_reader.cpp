// Fuzzes reading saved progress: any file in the place of prefs.sqlite is read or moved aside,
// and play goes on from what could be read, and the store takes writes.
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// The data folder of the fuzzed saves, in memory where there is a RAM disk (SQLite syncs its
// writes, which on a disk would make each input cost milliseconds); removed at exit.
struct ScratchFolder {
    fs::path path = (fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
                    ("spider-fuzz-save-" + std::to_string(::getpid()));
    ~ScratchFolder() { fs::remove_all(path); }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFolder scratch = [] {
        engine::Log::setSink({}); // a damaged file's error line on every input would drown the fuzzer's own
        return ScratchFolder{};
    }();
    const fs::path& folder = scratch.path;
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / "prefs.sqlite";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::Prefs prefs(file.string());
    for (const auto& [key, value] : prefs.all())
        if (prefs.getInt(key, value ^ 1) != value) __builtin_trap(); // what all() lists, getInt reads
    prefs.setInt("Level", 7);                                        // the store still takes writes
    if (prefs.getInt("Level") != 7) __builtin_trap();
    return 0;
}
