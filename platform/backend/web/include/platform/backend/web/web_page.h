#pragma once
#include "platform/backend/gl/render_stats.h"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <string>

namespace engine {

class AudioDevice;
class Engine;
class HapticsDevice;

/// The page's canvas with a WebGL 2 context: feeds the engine the page's touch, mouse, key and
/// visibility events and draws its scene. The page sizes the canvas; the drawable follows it.
class WebCanvas {
public:
    virtual ~WebCanvas() = default;
    /// Pixels the frame is drawn at: the canvas's size on the page times the device pixel ratio.
    virtual glm::ivec2 drawableSize() const = 0;
    /// Moves the events that arrived since the last call into the engine (the first finger or the
    /// left mouse button is the pointer; a hidden page pauses the app) and follows the canvas's size.
    virtual void pumpEvents(Engine& engine) = 0;
    /// Draws the engine's scene as it is now; the browser shows it when the frame callback returns.
    virtual void render(Engine& engine) = 0;
    virtual RenderStats lastFrameStats() const = 0;
    /// Sets the interface's text from a glyph atlas file baked by tools/glyph_baker; false with
    /// the reason in error when it cannot be read. Until one is set, text is not drawn.
    virtual bool setGlyphAtlas(const std::string& file, std::string& error) = 0;
};

/// Opens the canvas of that CSS selector with a WebGL 2 context; null with the reason in error
/// when the browser offers no WebGL 2.
std::unique_ptr<WebCanvas> openCanvas(const std::string& selector, std::string& error);

/// Web Audio for Audio::setDevice. Browsers start sound only after a user gesture, so the output
/// stays silent until the first touch, click or key on the page.
std::unique_ptr<AudioDevice> openWebAudio();

/// The Vibration API for Haptics::setDevice; does nothing in a browser without it.
std::unique_ptr<HapticsDevice> openVibration();

/// The folder of saved progress: kept in the browser's IndexedDB, read back before main() runs,
/// and every change to a file in it is written back when the frame that made it ends.
const char* savedProgressFolder();

/// Calls frame at each display refresh with the seconds since the last call, for the page's
/// life; returns at once (the page, not main(), then runs the program).
void runEveryFrame(std::function<void(double seconds)> frame);

} // namespace engine
