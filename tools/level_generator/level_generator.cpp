// Writes the runner level content into a resources folder: the level templates (levels/LevelN),
// the creature, food and hazard templates, the two data sheets the level placer reads, and, for
// looks that do not exist yet, plain stand-in looks. The same arguments always give the same
// files, so the output is committed and designers may hand-edit it.
#include "tools/level_generator/content_writer.h"
#include "tools/level_generator/level_plan.h"
#include "tools/tool_options.h"

#include "platform/engine.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <string>

namespace {
// Race and bounce scenes each hold this many level slots.
constexpr int kVariantLevels = 6;

constexpr const char* kUsage =
    "usage: level_generator [--levels N] [--length F] [--force] ASSETS_DIR   write the content into ASSETS_DIR\n"
    "       level_generator --slots [--levels N]                   print the level scene's slot list\n"
    "  --levels N   how many levels, at least 5 (default 20)\n"
    "  --length F   every track F times as long at the same density, 0.1 to 100 (default 1)\n"
    "  --force      also overwrite level files edited by hand since they were generated\n"
    "  --help       this text\n";

// A whole number or a finite number in [low, high], or an error line and exit code 2.
double numberIn(const std::string& text, const char* option, double low, double high, bool whole) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(v) || v < low || v > high || (whole && v != std::floor(v))) {
        std::fprintf(stderr, "error: %s must be %s from %g to %g, found \"%s\"\n%s", option,
                     whole ? "a whole number" : "a number", low, high, text.c_str(), kUsage);
        std::exit(2);
    }
    return v;
}

} // namespace

int main(int argc, char** argv) {
    const tools::Arguments args =
        tools::parseArguments(argc, argv, {{"--slots"}, {"--levels", true}, {"--length", true}, {"--force"}}, kUsage);
    const bool slots = args.has("--slots");
    const int levels = static_cast<int>(numberIn(args.value("--levels", "20"), "--levels", 5, 1000, true));
    const float length = static_cast<float>(numberIn(args.value("--length", "1"), "--length", 0.1, 100, false));
    if (args.plain.size() > 1 || (args.plain.empty() && !slots) || (slots && !args.plain.empty())) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string out = args.plain.empty() ? "" : args.plain.front();
    engine::Log::setSink({});
    engine::EngineSettings settings;
    settings.assetsDir = out.empty() ? "." : out;
    engine::Engine engine(settings); // the track curves are measured by the engine's own spline
    if (slots) {
        std::printf("%s\n", levelgen::slotList(levels).c_str());
        return 0;
    }
    std::size_t kept = 0;
    try {
        levelgen::ContentWriter writer(out, args.has("--force"));
        writer.writeShared();
        for (int n = 0; n < levels; ++n) writer.writeLevel(levelgen::planLevel(n, length));
        writer.writeVariantShared();
        for (int n = 0; n < kVariantLevels; ++n) {
            writer.writeLevel(levelgen::planRace(n), "Race");
            writer.writeShootingLevel(levelgen::planShooting(n));
        }
        writer.writeBonusShared();
        for (int n = 0; n < levelgen::kBonusTracks; ++n) writer.writeBonusTrack(levelgen::planBonusTrack(n));
        for (const auto& [file, reason] : writer.keptLevels())
            std::printf("kept %s: %s (--force overwrites it)\n", file.c_str(), reason.c_str());
        kept = writer.keptLevels().size();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    std::printf("wrote %d levels, %d race and %d shooting levels, %d bonus tracks and their templates to %s", levels,
                kVariantLevels, kVariantLevels, levelgen::kBonusTracks, out.c_str());
    if (kept > 0) std::printf(", keeping %zu level files as they were", kept);
    std::printf("\n");
    return 0;
}
