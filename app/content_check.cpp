#include "app/content_check.h"

#include "app/command_line.h"
#include "app/headless_run.h"

#include "game/level/level_handler.h"
#include "platform/content.h"
#include "platform/engine.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Prints each error once: a broken template named by many scenes is one mistake.
class ErrorList {
public:
    void add(const std::string& text) {
        if (seen_.insert(text).second) std::printf("error: %s\n", text.c_str());
    }
    bool empty() const { return seen_.empty(); }
    std::size_t size() const { return seen_.size(); }

private:
    std::set<std::string> seen_;
};

// A fresh engine on the resources folder with its saved progress in memory, so nothing on disk
// changes; its error lines go to the list.
std::unique_ptr<engine::Engine> checkingEngine(const CommandLine& cl, ErrorList& errors) {
    engine::EngineSettings settings = headlessSettings(cl);
    settings.prefsFile.clear();
    engine::Log::setSink([&errors](const engine::LogEntry& entry) {
        if (entry.level == engine::LogLevel::Error) errors.add(entry.text);
    });
    return std::make_unique<engine::Engine>(settings);
}

// Loads a build-list scene with its saved level key at `level`, through its first frame, where
// the level handler brings in its level template. Returns the scene's level slot count (0 when
// it has no level handler).
std::size_t playScene(const CommandLine& cl, const engine::BuildEntry& entry, int level, ErrorList& errors) {
    auto engine = checkingEngine(cl, errors);
    engine->prefs().setInt(entry.name, level);
    try {
        engine->loadScene(entry.index);
        if (!engine->quitRequested()) engine->step(1.0f / 60.0f);
    } catch (const engine::ContentError& e) {
        errors.add(e.what());
    }
    const game::LevelHandler* levels = engine->findObjectOfType<game::LevelHandler>(true);
    return levels ? levels->levels.size() : 0;
}

// Loads one file of the current engine's resources folder by what it holds: a scene, a data asset
// or a template.
void loadFile(const std::string& path, ErrorList& errors) {
    try {
        const nlohmann::json json = engine::assets().readJson(path);
        if (json.is_object() && json.contains("objects")) engine::loadSceneFile(path, path, -1);
        else if (json.is_object() && json.contains("type")) engine::assets().loadDataAsset(path);
        else engine::assets().load<engine::Template>(path);
    } catch (const engine::ContentError& e) {
        errors.add(e.what());
    }
}

} // namespace

int checkContent(const CommandLine& cl) {
    ErrorList errors;
    std::set<std::string> sceneFiles;
    std::vector<engine::BuildEntry> entries;
    {
        auto engine = checkingEngine(cl, errors);
        entries = engine->buildList();
        if (entries.empty())
            errors.add(engine::ContentError("no scenes: the game starts from build index 0")
                           .inFile(engine::assets().fileOf("build", ".json"))
                           .what());
    }
    int loads = 0;
    for (const engine::BuildEntry& entry : entries) {
        const std::size_t slots = playScene(cl, entry, 0, errors);
        ++loads;
        // Scenes that share a file share its levels: each level is checked once.
        if (!sceneFiles.insert(entry.file).second) continue;
        for (std::size_t level = 1; level < slots; ++level, ++loads)
            playScene(cl, entry, static_cast<int>(level), errors);
    }

    auto engine = checkingEngine(cl, errors);
    const fs::path root = engine::assets().root();
    std::vector<std::string> paths;
    for (const auto& file : fs::recursive_directory_iterator(root)) {
        if (!file.is_regular_file() || file.path().extension() != ".json") continue;
        // Lexically: a resources folder of links to files elsewhere is read as the folder it is.
        std::string path = file.path().lexically_relative(root).replace_extension().generic_string();
        if (path != "build" && !sceneFiles.count(path)) paths.push_back(std::move(path));
    }
    std::sort(paths.begin(), paths.end());
    for (const std::string& path : paths) loadFile(path, errors);
    engine.reset();
    engine::Log::setSink(&engine::Log::printToStdout);
    std::printf("checked %d scene loads and %zu files: %zu error%s\n", loads, paths.size(), errors.size(),
                errors.size() == 1 ? "" : "s");
    return errors.empty() ? 0 : 2;
}
