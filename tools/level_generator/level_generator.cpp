// Writes the runner level content into a resources folder: the level templates (levels/LevelN),
// the creature, food and hazard templates, the two data sheets the level placer reads, and, for
// looks that do not exist yet, plain stand-in looks. The same arguments always give the same
// files, so the output is committed and designers may hand-edit it.
//
//   level_generator ASSETS_DIR [--levels N]   write the content (default 20 levels)
//   level_generator --slots [--levels N]      print the level scene's slot list
#include "tools/level_generator/content_writer.h"
#include "tools/level_generator/level_plan.h"

#include "platform/engine.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {
// Race and bounce scenes each hold this many level slots.
constexpr int kVariantLevels = 6;
} // namespace

int main(int argc, char** argv) {
    std::string out;
    int levels = 20;
    bool slots = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--slots")) slots = true;
        else if (!std::strcmp(argv[i], "--levels") && i + 1 < argc) levels = std::atoi(argv[++i]);
        else out = argv[i];
    }
    if (levels < 5 || (out.empty() && !slots)) {
        std::fprintf(stderr, "usage: level_generator ASSETS_DIR [--levels N >= 5] | --slots [--levels N]\n");
        return 2;
    }
    engine::Log::setSink({});
    engine::EngineSettings settings;
    settings.assetsDir = out.empty() ? "." : out;
    engine::Engine engine(settings); // the track curves are measured by the engine's own spline
    if (slots) {
        std::printf("%s\n", levelgen::slotList(levels).c_str());
        return 0;
    }
    levelgen::ContentWriter writer(out);
    writer.writeShared();
    for (int n = 0; n < levels; ++n) writer.writeLevel(levelgen::planLevel(n));
    writer.writeVariantShared();
    for (int n = 0; n < kVariantLevels; ++n) {
        writer.writeLevel(levelgen::planRace(n), "Race");
        writer.writeShootingLevel(levelgen::planShooting(n));
    }
    std::printf("wrote %d levels, %d race and %d shooting levels and their templates to %s\n", levels, kVariantLevels,
                kVariantLevels, out.c_str());
    return 0;
}
