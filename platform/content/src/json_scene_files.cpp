/*
 * Supplies the engine's build list and scenes from JSON files, and installs itself during static
 * initialization. The build list gives the entries, and each entry handed to build() replaces the
 * active scene.
 */
#include "platform/content/asset.h"
#include "platform/content/content_error.h"
#include "platform/content/instantiate.h"
#include "platform/engine/scene_files.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace engine {
namespace {

// Scenes of the build list are JSON files of the resources folder; installed when content is linked.
class JsonSceneFiles final : public SceneFiles {
public:
    std::vector<BuildEntry> readBuildList(const std::string& assetsDir) override {
        const std::string file = assetsDir + "/build.json";
        std::vector<BuildEntry> list;
        // Having no build list is not an error; it gives an empty list.
        if (!std::filesystem::is_regular_file(file)) return list;
        nlohmann::json json = readJsonFile(file);
        try {
            for (const auto& e : json.at("scenes"))
                list.push_back(
                    {e.at("index").get<int>(), e.at("name").get<std::string>(), e.at("file").get<std::string>()});
        } catch (const nlohmann::json::exception& e) {
            // A missing key or wrong type surfaces as a JSON exception, turned here into an error
            // that names the file.
            throw ContentError(std::string("bad build list: ") + e.what()).inFile(file);
        }
        return list;
    }

    std::string build(const BuildEntry& entry) override {
        try {
            loadSceneFile(entry.file, entry.name, entry.index);
        } catch (const ContentError& e) {
            // Failure is reported as text; an empty string means success.
            return e.what();
        }
        return {};
    }
};

JsonSceneFiles jsonSceneFiles;
// Must stay below jsonSceneFiles, since globals in one source file are initialized in order.
[[maybe_unused]] const bool installed = (SceneFiles::install(jsonSceneFiles), true);

} // namespace
} // namespace engine
