// Private to platform/backend/sdl: its own sources (and its tests) include this; nothing else can.
#pragma once
#include <SDL.h>
#include <glm/glm.hpp>

namespace engine {

class Engine;

/// Turns a window's SDL events into the engine's input: the left mouse button and the first
/// finger both drive the one pointer (whichever went down first owns it until it lifts; the
/// mouse events SDL makes up from touches are ignored), keys by lower-case name, and focus or
/// background changes into the app's pause notifications, once per change.
class SdlInput {
public:
    /// Sizes the pointer is scaled between: touches come in fractions of the window, mouse
    /// positions in window points, the engine wants drawable pixels.
    struct Screen {
        glm::ivec2 drawable{1, 1};
        glm::ivec2 window{1, 1};
        /// The game's picture's top-left corner in drawable pixels: pointers are given from there.
        glm::ivec2 frameTopLeft{0, 0};
    };

    /// Handles one event; false when it asks the game to end (Escape or the phone's Back key).
    /// Closing the window arrives as SDL_QUIT, which the window handles.
    bool handle(const SDL_Event& event, Engine& engine, const Screen& screen);

private:
    void setPaused(Engine& engine, bool paused);

    bool mouseHeld_ = false;
    bool rightHeld_ = false; ///< the secondary mouse button, reported as the key kSecondaryButton
    bool fingerHeld_ = false;
    SDL_FingerID finger_ = 0;
    bool paused_ = false;
};

} // namespace engine
