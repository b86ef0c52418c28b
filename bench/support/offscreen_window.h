#pragma once
// Opens the hidden 1080x1920 window a drawing benchmark renders into, or marks the benchmark
// skipped with the reason and returns null.
#include "platform/backend/sdl.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

// The window backend is linked into programs that draw; declared weak here so a benchmark still
// builds, and says so, where it is not.
namespace engine {
std::unique_ptr<GameWindow> openGameWindow(const WindowOptions& options, std::string& error) __attribute__((weak));
}

namespace bench {

inline std::unique_ptr<engine::GameWindow> openOffscreenWindow(benchmark::State& state) {
    if (!engine::openGameWindow) {
        state.SkipWithError("the window backend (spider_sdl) is not linked into this program");
        return nullptr;
    }
    engine::WindowOptions options;
    options.hidden = true;
    options.size = {1080, 1920};
    std::string error;
    std::unique_ptr<engine::GameWindow> window = engine::openGameWindow(options, error);
    if (!window) state.SkipWithError(("no window: " + error).c_str());
    return window;
}

} // namespace bench
