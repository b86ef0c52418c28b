/*
 * Opens an SDL window with an OpenGL context and runs the frame cycle on it: pumpEvents hands
 * input to the engine, render builds a RenderFrame, uploads letters and draws, and present shows
 * the result. A hidden window takes the same path but draws into its own framebuffer and paces
 * itself with fences instead of a swap. Input, drawing and text boxes all take the picture's place
 * from PortraitFrame::within, so they agree on it. The GL calls rely on the context made in open.
 */
#include "sdl_game_window.h"

#include "platform/backend/sdl/png_file.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "portrait_frame.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace engine {

// Read by the leak checker of sanitiser builds: the system's message bus library keeps memory to
// the end by design, so only the program's own leaks are reported.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

std::unique_ptr<GameWindow> openGameWindow(const WindowOptions& options, std::string& error) {
    return SdlGameWindow::open(options, error);
}

std::unique_ptr<SdlGameWindow> SdlGameWindow::open(const WindowOptions& options, std::string& error) {
    // SDL's video system and the OpenGL driver start once and stay to the program's end: a
    // driver unloaded with its window leaves the memory it still held looking lost to leak
    // checkers, and the process's exit lets go of the display anyway.
    static const std::string startFailure = [] {
        // The outcome is kept in the static, so after a failed start each later open reports the
        // same reason without trying again.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
            return std::string("cannot start the video system: ") + SDL_GetError();
        if (SDL_GL_LoadLibrary(nullptr) != 0) return std::string("cannot load the OpenGL driver: ") + SDL_GetError();
        return std::string();
    }();
    if (!startFailure.empty()) {
        error = startFailure;
        return nullptr;
    }
    // From here on an early return destroys w, whose destructor frees whatever was made by then.
    std::unique_ptr<SdlGameWindow> w(new SdlGameWindow());
    w->hidden_ = options.hidden;
#ifdef __ANDROID__
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
    // A hidden window only carries the context, so it stays small whatever the picture size.
    glm::ivec2 windowSize = options.hidden ? glm::ivec2(64, 64) : options.size;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowSize.x,
                                  windowSize.y, flags);
    if (!w->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("cannot create an OpenGL 3.3 context: ") + SDL_GetError();
        return nullptr;
    }
    // epoxy gives the version as ten times the major number plus the minor: 3.3 is 33, and a
    // desktop driver at 31 is refused as "3.1".
    if (epoxy_gl_version() < (epoxy_is_desktop_gl() ? 33 : 30)) {
        error = "the OpenGL driver offers version " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10) + ", below 3.3";
        return nullptr;
    }
    // -1 asks for adaptive sync, which some drivers refuse; plain sync (1) is then the fallback.
    // Hidden windows use 0, since present paces them by fences.
    if (SDL_GL_SetSwapInterval(options.hidden ? 0 : -1) != 0 && !options.hidden) SDL_GL_SetSwapInterval(1);
    try {
        w->renderer_ = std::make_unique<GlRenderer>();
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
    if (options.hidden && !w->makeOffscreenTarget(options.size, error)) return nullptr;
    return w;
}

SdlGameWindow::~SdlGameWindow() {
    builder_.setGlyphSource(nullptr);
    // GL objects must go while the context exists. renderer_ is reset by hand because, as a
    // member, it would otherwise be destroyed after this body, with the context already gone.
    // Deleting name 0 is ignored, so a visible window's unused framebuffer names need no check.
    if (context_) {
        if (previousFrame_) glDeleteSync(previousFrame_);
        renderer_.reset();
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(1, &colorBuffer_);
        glDeleteRenderbuffers(1, &depthBuffer_);
        SDL_GL_DeleteContext(context_);
    }
    if (window_) SDL_DestroyWindow(window_);
}

// Leaves the new framebuffer bound. On failure the names stay in the members for the destructor to
// delete, and offscreenSize_ is set only once the framebuffer is complete.
bool SdlGameWindow::makeOffscreenTarget(glm::ivec2 size, std::string& error) {
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenRenderbuffers(1, &colorBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    glGenRenderbuffers(1, &depthBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "cannot make an offscreen picture of " + std::to_string(size.x) + "x" + std::to_string(size.y);
        return false;
    }
    offscreenSize_ = size;
    return true;
}

glm::ivec2 SdlGameWindow::drawableSize() const {
    if (hidden_) return offscreenSize_;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {std::max(w, 1), std::max(h, 1)};
}

bool SdlGameWindow::pumpEvents(Engine& engine) {
    bool keepRunning = true;
    // Measured once before the loop, so the whole batch of events is mapped by the same frame.
    const PortraitFrame frame = PortraitFrame::within(drawableSize());
    SdlInput::Screen screen{drawableSize(), {1, 1}, frame.topLeft(drawableSize())};
    // The window's size is in screen points and the drawable's in pixels; on a dense screen 540
    // points may be 1080 pixels, so both are passed on.
    SDL_GetWindowSize(window_, &screen.window.x, &screen.window.y);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) keepRunning = false;
        // A hidden window plays back scripted input only: nothing from the desktop gets in.
        else if (!hidden_ && !input_.handle(event, engine, screen)) keepRunning = false;
    }
    // The engine gets the picture's size without the bars: a 1920 x 1080 drawable gives 608 x 1080
    // (1080 * 9/16 = 607.5, rounded up).
    engine.input().setScreenSize(frame.size);
    return keepRunning;
}

bool SdlGameWindow::setFont(const std::string& file, std::string& error) {
    std::unique_ptr<SdlGlyphAtlas> glyphs = SdlGlyphAtlas::open(file, error);
    if (!glyphs) return false;
    // Reached only with a font that opened, so a failure keeps the previous one. The old atlas is
    // destroyed here, so builder_ must be pointed at the new one, and clearing atlasSent_ makes
    // the next render upload it whole.
    glyphs_ = std::move(glyphs);
    atlasSent_ = false;
    builder_.setGlyphSource(glyphs_.get());
    return true;
}

void SdlGameWindow::render(Engine& engine) {
    // The game keeps its portrait picture whatever the window's shape, with black bars beside it.
    const PortraitFrame frame = PortraitFrame::within(drawableSize());
    // Building comes before the upload, since text can add letters to the atlas, and the upload
    // before the draw that samples them.
    builder_.build(engine, frame.size, frame_);
    if (glyphs_ && !atlasSent_) {
        renderer_->setInterfaceAtlas(SdlGlyphAtlas::size, SdlGlyphAtlas::size, glyphs_->pixels());
        atlasSent_ = true;
        glyphs_->markUploaded();
    } else if (glyphs_) {
        // After the first full upload only the range of changed rows is sent; a restarted atlas
        // marks all its rows, so it goes up whole again.
        renderer_->updateInterfaceAtlas(glyphs_->firstDirtyRow(), glyphs_->endDirtyRow(), glyphs_->pixels());
        glyphs_->markUploaded();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    if (frame.size != drawableSize()) {
        glViewport(0, 0, drawableSize().x, drawableSize().y);
        // glClear obeys the scissor test, so a box left over from earlier drawing would keep old
        // pixels in the bars.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    renderer_->setFrameOrigin(frame.origin);
    renderer_->draw(frame_);
    drawn_ = true;
}

void SdlGameWindow::present() {
    if (!hidden_) {
        SDL_GL_SwapWindow(window_);
        return;
    }
    // Offscreen, like a swap chain: the frame before this one must be finished before going on,
    // so frame times count the drawing while one frame's drawing overlaps the next one's set-up.
    GLsync drawn = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
    // The first call stores its fence without waiting; the second waits for the first one's, then
    // keeps its own. The wait ends after 1,000,000,000 ns, one second, at the latest, and the
    // program goes on whatever the outcome.
    if (previousFrame_) {
        glClientWaitSync(previousFrame_, GL_SYNC_FLUSH_COMMANDS_BIT, 1'000'000'000);
        glDeleteSync(previousFrame_);
    }
    previousFrame_ = drawn;
}

bool SdlGameWindow::saveScreenshot(const std::string& file, std::string& error) {
    if (!drawn_) {
        error = "no frame has been drawn yet";
        return false;
    }
    glm::ivec2 size = drawableSize();
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size.x) * size.y * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    if (!framebuffer_) glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL rows start at the bottom; PNG rows at the top.
    std::vector<std::uint8_t> topDown(pixels.size());
    const std::size_t row = static_cast<std::size_t>(size.x) * 4;
    // With 960 rows, row 0 is copied to row 959 and row 959 to row 0.
    for (int y = 0; y < size.y; ++y)
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(row * y), row,
                    topDown.begin() + static_cast<std::ptrdiff_t>(row * (size.y - 1 - y)));
    for (std::size_t i = 3; i < topDown.size(); i += 4) topDown[i] = 255; // the picture is opaque
    return writePng(file, size.x, size.y, topDown, error);
}

bool SdlGameWindow::saveTextBoxes(Engine& engine, const std::string& file, std::string& error) {
    const PortraitFrame frame = PortraitFrame::within(drawableSize());
    std::vector<DrawnText> texts;
    RenderFrame scratch;
    // The texts are recorded in a separate build into scratch, which leaves frame_ as render made
    // it. Recording is switched off again because the builder would otherwise keep a pointer to
    // the local texts.
    builder_.recordTexts(&texts);
    builder_.build(engine, frame.size, scratch);
    builder_.recordTexts(nullptr);
    std::FILE* out = std::fopen(file.c_str(), "w");
    if (!out) {
        error = "cannot write " + file;
        return false;
    }
    // Moves boxes from the picture's own pixels to the whole drawable's. At 1920 x 1080 the shift
    // is (656, 0), so a left edge of 10 is written as 666.0.
    const glm::vec2 shift(frame.topLeft(drawableSize()));
    for (const DrawnText& t : texts) {
        const glm::vec2 lo = t.min + shift, hi = t.max + shift;
        std::fprintf(out, "%.1f %.1f %.1f %.1f %.4f %.4f %.4f %.4f %.4f %.4f %.4f %.4f %s %s\n", lo.x, lo.y, hi.x, hi.y,
                     t.color.r, t.color.g, t.color.b, t.color.a, t.outline.r, t.outline.g, t.outline.b, t.outline.a,
                     t.inWorld ? "world" : "screen", t.text.c_str());
    }
    const bool written = std::fclose(out) == 0;
    if (!written) error = "cannot write " + file;
    return written;
}

} // namespace engine
