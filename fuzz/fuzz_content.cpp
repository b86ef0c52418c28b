// Fuzzes the content loader with the game's own types: any file in the place of a scene,
// template or data asset is built (and woken) or refused with one ContentError, never a crash.
#include "platform/content.h"
#include "platform/engine.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A resources folder that is the shipped one (each entry linked) plus the fuzzed file, so what
// it names (templates, data assets, clips) is found as in play; removed at exit.
struct ScratchAssets {
    fs::path path = fs::temp_directory_path() / ("spider-fuzz-content-" + std::to_string(::getpid()));
    ScratchAssets() {
        engine::Log::setSink({}); // game code's error lines on every input would drown the fuzzer's own
        fs::remove_all(path);
        fs::create_directories(path / "fuzz");
        for (const auto& entry : fs::directory_iterator(SPIDER_ASSETS_DIR))
            fs::create_symlink(entry.path(), path / entry.path().filename());
    }
    ~ScratchAssets() { fs::remove_all(path); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchAssets scratch;
    const fs::path& assets = scratch.path;
    std::ofstream(assets / "fuzz" / "input.json", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::EngineSettings settings;
    settings.assetsDir = assets.string();
    engine::Engine engine(settings); // its saved progress lives in memory
    try {
        const nlohmann::json json = engine::assets().readJson("fuzz/input");
        if (json.is_object() && json.contains("objects")) engine::loadSceneFile("fuzz/input", "Fuzz", -1);
        else if (json.is_object() && json.contains("type")) engine::assets().loadDataAsset("fuzz/input");
        else engine::instantiate(*engine::assets().load<engine::Template>("fuzz/input"));
    } catch (const engine::ContentError& e) {
        if (std::string(e.what()).find('\n') != std::string::npos) __builtin_trap(); // one line, always
    }
    return 0;
}
