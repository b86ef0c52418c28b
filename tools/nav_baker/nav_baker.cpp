// Bakes the navigation mesh of every scene of the build list that has walkable ground into the
// resources folder, so loading the scene reads the mesh instead of building it on its first frame.
// Baked files that no scene wrote this time are removed.
//   nav_baker ASSETS-DIR
#include "platform/engine.h"
#include "platform/navigation.h"
#include "tools/tool_options.h"

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr const char* usage = "usage: nav_baker ASSETS-DIR\n"
                              "Writes ASSETS-DIR/navigation/<hash>.navmesh for each scene with walkable ground.\n";

} // namespace

int main(int argc, char** argv) {
    const tools::Arguments args = tools::parseArguments(argc, argv, {}, usage);
    if (args.plain.size() != 1) {
        std::fprintf(stderr, "error: give the resources folder\n%s", usage);
        return 2;
    }
    const std::string assetsDir = args.plain[0];
    engine::EngineSettings settings;
    settings.assetsDir = assetsDir;
    engine::Engine engine(settings);
    std::set<std::string> written;
    for (const engine::BuildEntry& entry : engine.buildList()) {
        engine.loadScene(entry.index);
        if (engine.quitRequested()) {
            std::fprintf(stderr, "error: scene %s did not load\n", entry.name.c_str());
            return 1;
        }
        engine.step(1.0f / 60.0f); // the scene's own start, which may move its ground, comes first
        if (engine.findObjectsOfType<engine::NavMeshSurface>().empty()) continue;
        engine::Navigation& navigation = engine::navigation();
        if (!navigation.bake(assetsDir)) return 1;
        written.insert(navigation.bakedFile());
        std::printf("%s: %s\n", entry.name.c_str(), navigation.bakedFile().c_str());
    }
    std::error_code ec;
    for (fs::directory_iterator it(fs::path(assetsDir) / "navigation", ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".navmesh" && !written.count("navigation/" + it->path().filename().string()))
            fs::remove(it->path(), ec);
    return 0;
}
