/*
 * Picks the resources folder and the user's data folder, each from the first source that applies:
 * the command line, the environment, then a default.
 */
#include "app/game_paths.h"

#include "app/command_line.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

std::string findAssetsDir(const CommandLine& cl) {
    if (!cl.assetsDir.empty()) return cl.assetsDir;
    if (const char* env = std::getenv("SPIDER_ASSETS")) return env;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // Climbs from the program's folder and stops short of the root; a failed read_symlink skips
    // the search.
    for (fs::path dir = exe.parent_path(); !ec && !dir.empty() && dir != dir.root_path(); dir = dir.parent_path())
        if (fs::is_regular_file(dir / "assets" / "build.json")) return (dir / "assets").string();
    return "assets";
}

std::string findDataDir(const CommandLine& cl) {
    if (!cl.dataDir.empty()) return cl.dataDir;
    if (const char* env = std::getenv("SPIDER_DATA_DIR")) return env;
    // An XDG_DATA_HOME that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/spider";
    if (const char* home = std::getenv("HOME")) return std::string(home) + "/.local/share/spider";
    return ".spider-data";
}
