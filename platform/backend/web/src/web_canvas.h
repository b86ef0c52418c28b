// Private to platform/backend/web: its own sources include this; nothing else can.
#pragma once
#include "platform/backend/gl/gl_renderer.h"
#include "platform/backend/web/web_page.h"
#include "platform/render/baked_glyph_atlas.h"
#include "platform/render/frame_builder.h"
#include "platform/render/render_frame.h"
#include "web_input.h"

#include <emscripten/html5.h>

#include <memory>

namespace engine {

/// The canvas's WebGL 2 context, the renderer, the glyph atlas and the page's input.
class WebGlCanvas final : public WebCanvas {
public:
    static std::unique_ptr<WebGlCanvas> open(const std::string& selector, std::string& error);
    ~WebGlCanvas() override;

    glm::ivec2 drawableSize() const override { return drawable_; }
    void pumpEvents(Engine& engine) override;
    void render(Engine& engine) override;
    RenderStats lastFrameStats() const override { return renderer_->stats(); }
    bool setGlyphAtlas(const std::string& file, std::string& error) override;

private:
    explicit WebGlCanvas(const std::string& selector) : selector_(selector), input_(selector) {}
    // Sizes the drawing buffer to the canvas's size on the page times the pixel ratio.
    void followPageSize();

    std::string selector_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<BakedGlyphAtlas> glyphs_;
    bool atlasSent_ = false;
    FrameBuilder builder_;
    RenderFrame frame_;
    glm::ivec2 drawable_{1, 1};
    WebInput input_;
};

} // namespace engine
