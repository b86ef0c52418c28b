// The spider program in a browser page: the canvas, Web Audio and vibration of the web backend,
// progress saved in the browser's storage, resources from the page's preloaded data file. The
// page passes its address's query as arguments: ?scene=NAME, ?seed=N, ?pref=KEY=VALUE (saved
// before the first frame), ?prefs (prints every saved key at the start), ?watch=NAME and ?fps
// (--print-fps: the frame rate every 10 s).
#include "app/command_line.h"
#include "app/scene_start.h"
#include "app/watch_printer.h"

#include "platform/audio.h"
#include "platform/backend/web.h"
#include "platform/engine.h"
#include "platform/haptics.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const assetsFolder = "/assets";                     // packed by --preload-file
const char* const glyphAtlas = "/glyphs/DejaVuSans-Bold.atlas"; // baked by tools/glyph_baker
constexpr double longestFrameSeconds = 0.1;                     // a stall counts as this long, so play never jumps

struct Page {
    std::unique_ptr<engine::WebCanvas> canvas;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<WatchPrinter> watch;
    bool printFps = false;
    bool drawn = false;
    long frames = 0;
    double secondsCounted = 0.0;
};

Page* page = nullptr;

void frame(double seconds) {
    engine::Engine& engine = *page->engine;
    page->canvas->pumpEvents(engine);
    engine.step(static_cast<float>(std::min(seconds, longestFrameSeconds)));
    page->watch->afterFrame(engine, engine.time().unscaledTime);
    page->canvas->render(engine);
    if (!page->drawn) {
        page->drawn = true;
        EM_ASM({ Module.firstFrameMs = performance.now(); });
        std::printf("info: web: first frame at %dx%d\n", page->canvas->drawableSize().x,
                    page->canvas->drawableSize().y);
    }
    if (!page->printFps) return;
    ++page->frames;
    page->secondsCounted += seconds;
    if (page->secondsCounted >= 10.0) {
        std::printf("info: web: %.1f fps\n", static_cast<double>(page->frames) / page->secondsCounted);
        page->frames = 0;
        page->secondsCounted = 0.0;
    }
}

} // namespace

/// Where the widget on the first object of that name is, in drawable pixels: for the browser
/// test, which taps by name as the input scripts do. 0 when there is none.
extern "C" EMSCRIPTEN_KEEPALIVE int spider_widget_point(const char* name, float* xy) {
    if (!page || !page->engine) return 0;
    std::optional<glm::vec2> point = widgetLocator(*page->engine)(name);
    if (!point) return 0;
    xy[0] = point->x;
    xy[1] = point->y;
    return 1;
}

int main(int argc, char** argv) {
    // The page's own switch; the rest is the spider program's command line.
    std::vector<char*> args;
    bool printFps = false;
    for (int i = 0; i < argc; ++i)
        if (std::strcmp(argv[i], "--print-fps") == 0) printFps = true;
        else args.push_back(argv[i]);
    auto parsed = CommandLine::parse(static_cast<int>(args.size()), args.data());
    if (auto* problem = std::get_if<std::string>(&parsed)) {
        std::printf("error: %s\n", problem->c_str());
        return 2;
    }
    const CommandLine& cl = std::get<CommandLine>(parsed);
    try {
        std::string error;
        auto canvas = engine::openCanvas("#canvas", error);
        if (!canvas) {
            std::printf("error: %s\n", error.c_str());
            return 1;
        }
        if (!canvas->setGlyphAtlas(glyphAtlas, error)) {
            std::printf("error: %s\n", error.c_str());
            return 2;
        }
        engine::EngineSettings settings;
        settings.assetsDir = assetsFolder;
        settings.prefsFile = std::string(engine::savedProgressFolder()) + "/prefs.sqlite";
        settings.seed = cl.seed;
        settings.screenSize = canvas->drawableSize();
        auto engine = std::make_unique<engine::Engine>(settings);
        engine::Log::setSink(&engine::Log::printToStdout);
        for (const auto& [key, value] : cl.prefs) engine->prefs().setInt(key, value);
        if (cl.printPrefs)
            for (const auto& [key, value] : engine->prefs().all()) std::printf("pref: %s=%d\n", key.c_str(), value);
        engine->service<engine::Audio>().setDevice(engine::openWebAudio());
        engine->service<engine::Haptics>().setDevice(engine::openVibration());
        if (!loadFirstScene(*engine, cl.scene)) return 2;
        page = new Page{std::move(canvas), std::move(engine), std::make_unique<WatchPrinter>(cl.watches), printFps};
    } catch (const engine::ContentError& e) {
        std::printf("error: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::printf("error: %s\n", e.what());
        return 1;
    }
    engine::runEveryFrame(frame);
    return 0;
}
