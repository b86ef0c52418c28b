/*
 * Ties a page canvas to its WebGL 2 context and draws the engine's frames there. Opening makes the
 * context current before the renderer is built, and gives null with error filled in when either
 * step fails. pumpEvents refits the drawing buffer before it delivers input; render builds into
 * frame_, sends a newly set atlas and draws. Both use drawable_, so pointer positions and the
 * picture share one size.
 */
#include "web_canvas.h"

#include "platform/engine/engine.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine {

std::unique_ptr<WebCanvas> openCanvas(const std::string& selector, std::string& error) {
    return WebGlCanvas::open(selector, error);
}

std::unique_ptr<WebGlCanvas> WebGlCanvas::open(const std::string& selector, std::string& error) {
    std::unique_ptr<WebGlCanvas> c(new WebGlCanvas(selector));
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.antialias = EM_FALSE; // as the window draws: no multisampling
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    c->context_ = emscripten_webgl_create_context(selector.c_str(), &attributes);
    if (c->context_ <= 0) {
        error = "this browser offers no WebGL 2 on " + selector;
        return nullptr;
    }
    emscripten_webgl_make_context_current(c->context_);
    c->followPageSize();
    try {
        c->renderer_ = std::make_unique<GlRenderer>();
    } catch (const std::exception& e) {
        error = e.what();
        // Returning drops c, whose destructor destroys the context made above.
        return nullptr;
    }
    return c;
}

WebGlCanvas::~WebGlCanvas() {
    builder_.setGlyphSource(nullptr);
    // Freed by hand while the context still exists; left to member destruction, the renderer would
    // go after its context.
    renderer_.reset();
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

void WebGlCanvas::followPageSize() {
    double cssWidth = 0.0, cssHeight = 0.0;
    emscripten_get_element_css_size(selector_.c_str(), &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    // A canvas 360.5 CSS pixels wide at ratio 2 gets 721 pixels; a collapsed one still gets 1.
    const glm::ivec2 size{std::max(1, static_cast<int>(std::lround(cssWidth * ratio))),
                          std::max(1, static_cast<int>(std::lround(cssHeight * ratio)))};
    // Setting a canvas's size clears its drawing buffer, even to the same size, so it is set only
    // on a change.
    if (size != drawable_) {
        emscripten_set_canvas_element_size(selector_.c_str(), size.x, size.y);
        drawable_ = size;
    }
    if (cssWidth > 0.0 && cssHeight > 0.0)
        input_.setScale(glm::vec2(size) / glm::vec2(static_cast<float>(cssWidth), static_cast<float>(cssHeight)));
}

void WebGlCanvas::pumpEvents(Engine& engine) {
    followPageSize();
    input_.pump(engine);
    engine.input().setScreenSize(drawable_);
}

bool WebGlCanvas::setGlyphAtlas(const std::string& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open the glyph atlas " + file;
        return false;
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    auto glyphs = std::make_unique<BakedGlyphAtlas>();
    if (!BakedGlyphAtlas::decode(bytes, *glyphs, error)) {
        error = file + ": " + error;
        return false;
    }
    // Reached only after a full decode, so a bad file leaves the previous atlas in use.
    glyphs_ = std::move(glyphs);
    atlasSent_ = false;
    builder_.setGlyphSource(glyphs_.get());
    return true;
}

void WebGlCanvas::render(Engine& engine) {
    emscripten_webgl_make_context_current(context_);
    builder_.build(engine, drawable_, frame_);
    if (glyphs_ && !atlasSent_) {
        renderer_->setInterfaceAtlas(glyphs_->width(), glyphs_->height(), glyphs_->pixels());
        atlasSent_ = true;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    renderer_->draw(frame_);
}

} // namespace engine
