// The spider program: plays in a window, or runs headless for tests, bots and designers.
#include "app/autoplay_run.h"
#include "app/command_line.h"
#include "app/component_listing.h"
#include "app/content_check.h"
#include "app/content_names.h"
#include "app/headless_run.h"
#include "app/level_map.h"
#include "app/window_run.h"

#include "platform/content.h"
#include "platform/engine.h"

#include <cstdio>

int main(int argc, char** argv) {
    auto parsed = CommandLine::parse(argc, argv);
    if (auto* problem = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "error: %s\n%s", problem->c_str(), CommandLine::usage());
        return 2;
    }
    CommandLine& cl = std::get<CommandLine>(parsed);
    if (cl.help) {
        std::printf("%s", CommandLine::usage());
        return 0;
    }
    // A phone's memory, for the graphics settings that follow it.
    if (cl.memoryMegabytes > 0) engine::SystemInfo::overrideSystemMemorySize(cl.memoryMegabytes);
    try {
        if (cl.describeComponents) {
            printComponentListing();
            return 0;
        }
        if (cl.contentNames) {
            printContentNames();
            return 0;
        }
        if (cl.checkContent) return checkContent(cl);
        if (cl.levelMap) return drawLevelMap(cl);
        // A screenshot needs the window's renderer, with the autoplay player's hands or the input file's.
        if (cl.autoplay && cl.screenshot.empty()) return runAutoplay(cl);
        return cl.headless && cl.screenshot.empty() ? runHeadless(cl) : runWindowed(cl);
    } catch (const engine::ContentError& e) {
        std::printf("error: %s\n", e.what());
        return 2;
    } catch (const engine::PrefsInUse& e) {
        std::printf("error: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::printf("error: %s\n", e.what());
        return 1;
    }
}
