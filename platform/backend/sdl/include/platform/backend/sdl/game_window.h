#pragma once
// The window backend as the app sees it: no SDL or GL type crosses this header, so programs that
// never open a window build without them.
#include "platform/backend/gl/render_stats.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace engine {

class AudioDevice;
class Engine;
class HapticsDevice;

/// How to open the game's window.
struct WindowOptions {
    std::string title = "Spider";
    glm::ivec2 size{540, 960}; ///< in screen points; the drawable may be larger on dense screens
    /// Hidden: no window shows and frames are drawn offscreen at `size` pixels (screenshots,
    /// benchmarks), so the picture does not depend on the desktop.
    bool hidden = false;
};

/// A window with an OpenGL context that feeds the engine's input and draws its scene.
class GameWindow {
public:
    virtual ~GameWindow() = default;
    /// Pixels the frame is drawn at (the drawable size, or the offscreen size when hidden).
    virtual glm::ivec2 drawableSize() const = 0;
    /// Moves the window's events into the engine: pointer, keys, focus and size; false once the
    /// window was closed or Escape pressed. A hidden window passes no input on.
    virtual bool pumpEvents(Engine& engine) = 0;
    /// Draws the engine's scene as it is now; reads the scene only.
    virtual void render(Engine& engine) = 0;
    /// Shows the drawn frame (waits for the display's refresh when it can). Offscreen it waits
    /// until the previous frame is drawn, keeping one frame in flight as a swap chain does.
    virtual void present() = 0;
    virtual RenderStats lastFrameStats() const = 0;
    /// Sets the interface's text in the TrueType font of that file; false with the reason in
    /// error when it cannot be opened. Until a font is set, text is not drawn.
    virtual bool setFont(const std::string& file, std::string& error) = 0;
    /// Writes the last drawn frame as a PNG file; false with the reason in error when it cannot.
    virtual bool saveScreenshot(const std::string& file, std::string& error) = 0;
    /// Writes where the engine's scene, as it is now, draws its texts on the picture, one line a
    /// text: the box's left, top, right and bottom pixel, the colour's and the outline's red,
    /// green, blue and alpha (0..1), "world" or "screen", then the text. For checks of
    /// screenshots taken at the same moment; false with the reason in error when it cannot.
    virtual bool saveTextBoxes(Engine& engine, const std::string& file, std::string& error) = 0;
};

/// Opens the window and its OpenGL 3.3 context; null with the reason in error when it cannot.
std::unique_ptr<GameWindow> openGameWindow(const WindowOptions& options, std::string& error);

/// The mixer's sound output for Audio::setDevice; null with the reason in error when the machine
/// has none.
std::unique_ptr<AudioDevice> openSoundOutput(std::string& error);

/// Rumble for Haptics::setDevice: the phone's vibrator or a pad's motors when there are any,
/// nothing (and never an error) when not.
std::unique_ptr<HapticsDevice> openRumble();

} // namespace engine
