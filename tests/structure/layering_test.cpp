// The layering of the source tree, read from the includes themselves: the engine kinds depend on
// exactly what their build files declare, nothing outside a kind reaches its private headers, and
// the game's folders call each other only along the edges listed here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using Graph = std::map<std::string, std::set<std::string>>;

const fs::path source = SPIDER_SOURCE_DIR;

std::string readFile(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Include {
    fs::path file; // relative to the source tree
    std::string path;
};

// What a line includes between quotes or angle brackets ("#include <glm/glm.hpp>" gives
// "<glm/glm.hpp"), or an empty string.
std::string includedBy(const std::string& line) {
    std::istringstream words(line);
    std::string directive, target;
    words >> directive >> target;
    if (directive != "#include" || target.size() < 2) return {};
    return target[0] == '"' ? target.substr(1, target.find('"', 1) - 1) : target.substr(0, target.find('>'));
}

// Every quoted include of the C++ files under folder.
std::vector<Include> includesUnder(const std::string& folder) {
    std::vector<Include> out;
    for (const auto& entry : fs::recursive_directory_iterator(source / folder)) {
        const auto ext = entry.path().extension();
        if (ext != ".h" && ext != ".cpp") continue;
        std::istringstream lines(readFile(entry.path()));
        for (std::string line; std::getline(lines, line);)
            if (std::string target = includedBy(line); !target.empty() && target[0] != '<')
                out.push_back({fs::relative(entry.path(), source), target});
    }
    return out;
}

// The engine kind a platform/... include names: "platform/ui/text.h" and "platform/ui_pool.h" are
// the ui kind, "platform/backend/sdl.h" is backend/sdl.
std::string kindOfInclude(const std::string& include) {
    std::string rest = include.substr(std::string("platform/").size());
    if (rest.rfind("backend/", 0) == 0) {
        rest = rest.substr(std::string("backend/").size());
        return "backend/" + rest.substr(0, rest.find_first_of("/."));
    }
    std::string kind = rest.substr(0, rest.find_first_of("/."));
    return kind == "ui_pool" ? "ui" : kind;
}

// The engine kind a file under platform/ belongs to.
std::string kindOfFile(const fs::path& file) {
    auto part = file.begin();
    ++part; // "platform"
    std::string kind = part->string();
    if (kind == "backend") kind += "/" + (++part)->string();
    return kind;
}

// The kinds each platform/<kind>/CMakeLists.txt says it depends on.
Graph declaredKinds() {
    Graph declared;
    for (const auto& entry : fs::recursive_directory_iterator(source / "platform")) {
        if (entry.path().filename() != "CMakeLists.txt") continue;
        const std::string text = readFile(entry.path());
        const auto call = text.find("spider_kind(");
        if (call == std::string::npos) continue;
        const auto open = call + std::string("spider_kind(").size();
        std::istringstream words(text.substr(open, text.find(')', open) - open));
        std::string kind;
        words >> kind;
        std::set<std::string>& deps = declared[kind];
        bool inDepends = false;
        for (std::string word; words >> word;) {
            if (word == "DEPENDS") inDepends = true;
            else if (word == "LIBRARIES" || word == "PRIVATE_LIBRARIES") inDepends = false;
            else if (inDepends) deps.insert(word);
        }
    }
    return declared;
}

std::string describe(const Graph& graph) {
    std::string out;
    for (const auto& [from, to] : graph) {
        out += from + " ->";
        for (const auto& t : to) out += " " + t;
        out += "\n";
    }
    return out;
}

TEST(Layering, EachEngineKindIncludesExactlyTheKindsItsBuildFileDeclares) {
    Graph included;
    for (const Include& inc : includesUnder("platform")) {
        const std::string kind = kindOfFile(inc.file);
        included[kind]; // a kind that includes no other is listed with no edges
        if (inc.path.rfind("platform/", 0) != 0) continue;
        if (const std::string target = kindOfInclude(inc.path); target != kind) included[kind].insert(target);
    }
    Graph declared = declaredKinds();
    EXPECT_EQ(describe(included), describe(declared))
        << "a kind's includes and its DEPENDS in platform/<kind>/CMakeLists.txt must name the same kinds";
}

TEST(Layering, NothingOutsideAKindReachesItsPrivateHeaders) {
    for (const char* folder : {"game", "app", "tools", "bench", "platform"})
        for (const Include& inc : includesUnder(folder)) {
            if (inc.path.rfind("platform/", 0) != 0) continue;
            EXPECT_EQ(inc.path.find("/src/"), std::string::npos) << inc.file << " includes " << inc.path;
            EXPECT_EQ(inc.path.find("/include/"), std::string::npos) << inc.file << " includes " << inc.path;
            EXPECT_TRUE(fs::exists(source / "platform" / kindOfInclude(inc.path) / "include" / inc.path))
                << inc.file << " includes " << inc.path << ", which is no public header of its kind";
        }
}

// Today's calls between the game's folders. A new edge is a design decision: add it here in the
// same change, or call through a lower folder instead.
const Graph allowedGameEdges = {
    {"ads", {"boosters", "core", "finish", "freeplay"}},
    {"boosters", {"ads", "core", "feedback", "finish", "freeplay", "player"}},
    {"core", {"boosters", "economy", "feedback", "freeplay", "level", "player", "presentation", "variants"}},
    {"economy", {"ads", "core", "feedback", "player"}},
    {"feedback", {"core"}},
    {"finish", {"ads", "boosters", "core", "economy", "feedback", "freeplay", "level", "player"}},
    {"freeplay", {"ads", "boosters", "core", "economy", "feedback", "finish", "level", "player", "presentation"}},
    {"level", {"boosters", "core", "economy", "feedback", "freeplay", "player", "presentation", "variants"}},
    {"player", {"core", "feedback", "presentation"}},
    {"presentation", {"ads", "core", "economy", "feedback", "player"}},
    {"variants", {"ads", "boosters", "core", "economy", "feedback", "freeplay", "level", "player"}},
};

TEST(Layering, TheGameFoldersCallEachOtherOnlyAlongTheListedEdges) {
    Graph used;
    for (const Include& inc : includesUnder("game")) {
        if (inc.file.parent_path() == "game") continue; // files beside the folders belong to none
        const std::string folder = std::next(inc.file.begin())->string();
        used[folder];
        if (inc.path.rfind("game/", 0) != 0) continue;
        const std::string target = inc.path.substr(5, inc.path.find('/', 5) - 5);
        if (target != folder) used[folder].insert(target);
    }
    EXPECT_EQ(describe(used), describe(allowedGameEdges));
}

TEST(Layering, GameCodeNeverIncludesAThirdPartyHeaderOfTheEngine) {
    const std::vector<std::string> engineLibraries = {"<btBullet", "<Bullet", "<Recast",  "<Detour",
                                                      "<SDL",      "<epoxy",  "<sqlite3", "<png"};
    for (const auto& entry : fs::recursive_directory_iterator(source / "game")) {
        std::istringstream lines(readFile(entry.path()));
        for (std::string line; std::getline(lines, line);)
            for (const std::string& library : engineLibraries)
                EXPECT_NE(includedBy(line).rfind(library, 0), 0u) << entry.path() << ": " << line;
    }
}

} // namespace
