#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

/// Everything the spider program can be told on its command line.
struct CommandLine {
    bool headless = false;
    bool describeComponents = false;
    bool contentNames = false;
    bool checkContent = false;
    bool printPrefs = false;
    bool help = false;
    std::string scene; ///< build index or name; empty: index 0
    std::optional<double> seconds;
    std::optional<long> frames;
    int fps = 60;
    std::uint32_t seed = 1;
    int width = 1080, height = 1920;
    bool sizeGiven = false;
    std::string assetsDir;
    std::string dataDir;
    std::vector<std::pair<std::string, std::int32_t>> prefs;
    std::string inputFile;
    std::string recordFile;      ///< in the window: what the player does, as an input file a replay plays
    std::optional<int> levelMap; ///< draw this runner level from above into levelMapFile
    std::string levelMapFile;
    std::vector<std::string> watches;
    bool traceHash = false;
    bool traceSaves = false;
    std::string screenshot;
    std::optional<double> screenshotAt;
    /// With --screenshot: where the picture's texts are, for contrast checks (see GameWindow).
    std::string textBoxes;
    bool autoplay = false;
    int runs = 1;
    std::optional<float> skill; ///< with --autoplay: the player's skill, 0 to 1
    int memoryMegabytes = 0;    ///< the device memory the game is told; 0: the machine's
    /// With --autoplay: after a completed level the player walks free play before going on.
    bool freePlay = false;

    /// Parses argv; on a bad argument returns the one-line reason instead.
    static std::variant<CommandLine, std::string> parse(int argc, char** argv);
    static const char* usage();
};
