// Private to platform/backend/sdl: its own sources (and its tests) include this; nothing else can.
#pragma once
#include "platform/backend/gl/gl_renderer.h"
#include "platform/backend/sdl/game_window.h"
#include "platform/render/frame_builder.h"
#include "platform/render/render_frame.h"
#include "sdl_glyph_atlas.h"
#include "sdl_input.h"

#include <SDL.h>

#include <memory>

namespace engine {

/// The SDL2 window: an OpenGL context, the renderer, and the translation of mouse, touch, key
/// and focus events into the engine's input. Hidden windows draw into an offscreen framebuffer.
class SdlGameWindow final : public GameWindow {
public:
    /// Opens the window and context; null with the reason in error when SDL or the driver refuse.
    static std::unique_ptr<SdlGameWindow> open(const WindowOptions& options, std::string& error);
    ~SdlGameWindow() override;

    glm::ivec2 drawableSize() const override;
    bool pumpEvents(Engine& engine) override;
    void render(Engine& engine) override;
    void present() override;
    RenderStats lastFrameStats() const override { return renderer_->stats(); }
    bool saveScreenshot(const std::string& file, std::string& error) override;
    bool saveTextBoxes(Engine& engine, const std::string& file, std::string& error) override;
    bool setFont(const std::string& file, std::string& error) override;

private:
    SdlGameWindow() = default;
    bool makeOffscreenTarget(glm::ivec2 size, std::string& error);

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<SdlGlyphAtlas> glyphs_;
    bool atlasSent_ = false;
    FrameBuilder builder_;
    RenderFrame frame_;
    bool hidden_ = false;
    glm::ivec2 offscreenSize_{0};
    GLuint framebuffer_ = 0, colorBuffer_ = 0, depthBuffer_ = 0;
    GLsync previousFrame_ = nullptr; // offscreen: the last presented frame, until it is finished
    SdlInput input_;
    bool drawn_ = false;
};

} // namespace engine
