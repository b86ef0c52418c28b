#include "platform/backend/web/web_page.h"

#include <emscripten/html5.h>

namespace engine {

namespace {

struct FrameLoop {
    std::function<void(double)> frame;
    double lastMilliseconds = -1.0;
};

EM_BOOL onAnimationFrame(double milliseconds, void* user) {
    auto* loop = static_cast<FrameLoop*>(user);
    const double seconds = loop->lastMilliseconds < 0.0 ? 0.0 : (milliseconds - loop->lastMilliseconds) / 1000.0;
    loop->lastMilliseconds = milliseconds;
    loop->frame(seconds);
    return EM_TRUE;
}

} // namespace

const char* savedProgressFolder() { return "/saves"; } // mounted by saved_progress.js

void runEveryFrame(std::function<void(double seconds)> frame) {
    // Lives as long as the page: the browser calls it until the tab closes.
    auto* loop = new FrameLoop{std::move(frame)};
    emscripten_request_animation_frame_loop(onAnimationFrame, loop);
}

} // namespace engine
