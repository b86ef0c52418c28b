/*
 * Translates SDL events into queued calls on the engine's Input and into its pause notification.
 * handle() takes one event at a time; positions go through fromWindow() or fromTouch() to become
 * pixels relative to the picture, and key codes go through keyName(). The held flags carry state
 * between calls, so pointer motion or a release is passed on only after a press that was itself
 * accepted.
 */
#include "sdl_input.h"

#include "platform/engine/engine.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace engine {

namespace {

std::string keyName(SDL_Keycode key) {
    std::string name = SDL_GetKeyName(key);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // bytes of a non-ASCII key name could otherwise be.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

bool quits(SDL_Keycode key) { return key == SDLK_ESCAPE || key == SDLK_AC_BACK; }

// With a 400x300 window, an 800x600 drawable and the picture's corner at (0, 100), point (100,
// 100) scales to (200, 200) and ends as (200, 100). The window size is raised to at least 1 so a
// zero size cannot divide by zero. Points left of or above the picture come out negative.
glm::vec2 fromWindow(int x, int y, const SdlInput::Screen& screen) {
    return glm::vec2(static_cast<float>(x), static_cast<float>(y)) * glm::vec2(screen.drawable) /
               glm::vec2(glm::max(screen.window, glm::ivec2(1))) -
           glm::vec2(screen.frameTopLeft);
}

glm::vec2 fromTouch(const SDL_TouchFingerEvent& finger, const SdlInput::Screen& screen) {
    return glm::vec2(finger.x, finger.y) * glm::vec2(screen.drawable) - glm::vec2(screen.frameTopLeft);
}

} // namespace

void SdlInput::setPaused(Engine& engine, bool paused) {
    // Losing focus and entering the background can both report the same change; the second one
    // stops here.
    if (paused == paused_) return;
    paused_ = paused;
    engine.notifyPause(paused);
}

bool SdlInput::handle(const SDL_Event& event, Engine& engine, const Screen& screen) {
    Input& input = engine.input();
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_RIGHT) {
            rightHeld_ = true;
            // The move is queued ahead of the key so the press is handled at the place that was
            // clicked.
            input.queuePointerMove(fromWindow(event.button.x, event.button.y, screen));
            input.queueKeyDown(kSecondaryButton);
            break;
        }
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || fingerHeld_) break;
        mouseHeld_ = true;
        input.queuePointerDown(fromWindow(event.button.x, event.button.y, screen));
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID || !(mouseHeld_ || rightHeld_)) break;
        input.queuePointerMove(fromWindow(event.motion.x, event.motion.y, screen));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_RIGHT && rightHeld_) {
            rightHeld_ = false;
            input.queueKeyUp(kSecondaryButton);
            break;
        }
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseHeld_) break;
        mouseHeld_ = false;
        // The release carries no position of its own, so the last one is queued first.
        input.queuePointerMove(fromWindow(event.button.x, event.button.y, screen));
        input.queuePointerUp();
        break;
    case SDL_FINGERDOWN:
        if (fingerHeld_ || mouseHeld_) break; // only the first finger steers
        fingerHeld_ = true;
        finger_ = event.tfinger.fingerId;
        input.queuePointerDown(fromTouch(event.tfinger, screen));
        break;
    case SDL_FINGERMOTION:
        if (!fingerHeld_ || event.tfinger.fingerId != finger_) break;
        input.queuePointerMove(fromTouch(event.tfinger, screen));
        break;
    case SDL_FINGERUP:
        if (!fingerHeld_ || event.tfinger.fingerId != finger_) break;
        fingerHeld_ = false;
        input.queuePointerMove(fromTouch(event.tfinger, screen));
        input.queuePointerUp();
        break;
    case SDL_KEYDOWN:
        if (quits(event.key.keysym.sym)) return false;
        // A held key yields one key down, however often the system repeats it.
        if (!event.key.repeat) input.queueKeyDown(keyName(event.key.keysym.sym));
        break;
    case SDL_KEYUP:
        if (!quits(event.key.keysym.sym)) input.queueKeyUp(keyName(event.key.keysym.sym));
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) setPaused(engine, true);
        else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) setPaused(engine, false);
        break;
    case SDL_APP_WILLENTERBACKGROUND: setPaused(engine, true); break;
    case SDL_APP_DIDENTERFOREGROUND: setPaused(engine, false); break;
    default: break;
    }
    return true;
}

} // namespace engine
