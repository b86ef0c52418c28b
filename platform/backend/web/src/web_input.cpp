/*
 * Turns the browser's touch, mouse, key and visibility callbacks into one ordered list of events
 * for the engine. The static callbacks get the WebInput back from their user pointer and call its
 * methods, which filter by who holds the pointer and append to events_. pump() replays that list
 * into the engine's input once per call and empties it. Visibility skips the list and goes
 * straight to the engine, once pump() has stored it.
 */
#include "web_input.h"

#include "platform/engine/engine.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cctype>
#include <map>

namespace engine {

namespace {

glm::vec2 cssPoint(long x, long y) { return {static_cast<float>(x), static_cast<float>(y)}; }

// Serves all four touch events: whatever is neither a start nor a move, so a cancelled touch too,
// lifts the finger. Otherwise a touch the browser takes over would hold the pointer down for good.
EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* user) {
    auto* input = static_cast<WebInput*>(user);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& t = event->touches[i];
        // The list also holds fingers that did nothing in this event; without the skip, one
        // finger's lift would lift the others as well.
        if (!t.isChanged) continue;
        const glm::vec2 at = cssPoint(t.targetX, t.targetY);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) input->fingerDown(t.identifier, at);
        else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) input->fingerMove(t.identifier, at);
        else input->fingerUp(t.identifier, at);
    }
    return EM_TRUE; // no scrolling, zooming or made-up mouse events from touches
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* user) {
    auto* input = static_cast<WebInput*>(user);
    const glm::vec2 at = cssPoint(event->targetX, event->targetY);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && event->button == 0) input->mouseDown(at);
    else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) input->mouseMove(at);
    else if (type == EMSCRIPTEN_EVENT_MOUSEUP && event->button == 0) input->mouseUp();
    return EM_FALSE;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* event, void* user) {
    // A held key makes the browser repeat its keydown; only the first press gets through.
    if (event->repeat) return EM_FALSE;
    static_cast<WebInput*>(user)->key(type == EMSCRIPTEN_EVENT_KEYDOWN, keyNameOf(event->key));
    return EM_FALSE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* user) {
    static_cast<WebInput*>(user)->visibility(event->hidden);
    return EM_FALSE;
}

} // namespace

// Looks the key up in the table first, then falls back to lower case: "ArrowLeft" gives "left",
// "A" gives "a". Left and right Shift both arrive as "Shift", so both become "left shift".
std::string keyNameOf(const std::string& domKey) {
    static const std::map<std::string, std::string> named = {
        {" ", "space"},          {"ArrowLeft", "left"},    {"ArrowRight", "right"}, {"ArrowUp", "up"},
        {"ArrowDown", "down"},   {"Enter", "return"},      {"Escape", "escape"},    {"Backspace", "backspace"},
        {"Tab", "tab"},          {"Delete", "delete"},     {"GoBack", "ac back"},   {"BrowserBack", "ac back"},
        {"Shift", "left shift"}, {"Control", "left ctrl"}, {"Alt", "left alt"},
    };
    if (auto it = named.find(domKey); it != named.end()) return it->second;
    std::string name = domKey;
    // Taken as unsigned char because tolower is undefined for negative values, which the bytes of
    // non-ASCII keys could be.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

WebInput::WebInput(const std::string& selector) : selector_(selector) { listen(true); }

WebInput::~WebInput() { listen(false); }

// Registers this input's callbacks, or takes them away.
void WebInput::listen(bool on) {
    const char* canvas = selector_.c_str();
    // A null callback unregisters the handler, so after listen(false) the browser holds no pointer
    // to this object.
    void* self = on ? this : nullptr;
    emscripten_set_touchstart_callback(canvas, self, EM_FALSE, on ? onTouch : nullptr);
    emscripten_set_touchmove_callback(canvas, self, EM_FALSE, on ? onTouch : nullptr);
    emscripten_set_touchend_callback(canvas, self, EM_FALSE, on ? onTouch : nullptr);
    emscripten_set_touchcancel_callback(canvas, self, EM_FALSE, on ? onTouch : nullptr);
    emscripten_set_mousedown_callback(canvas, self, EM_FALSE, on ? onMouse : nullptr);
    emscripten_set_mousemove_callback(canvas, self, EM_FALSE, on ? onMouse : nullptr);
    // The release is heard anywhere on the page, so a drag that ends off the canvas still ends.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_FALSE, on ? onMouse : nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_FALSE, on ? onKey : nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_FALSE, on ? onKey : nullptr);
    emscripten_set_visibilitychange_callback(self, EM_FALSE, on ? onVisibility : nullptr);
}

void WebInput::fingerDown(long finger, glm::vec2 css) {
    // A held mouse button blocks fingers too. The ignored finger never becomes finger_, so its
    // later moves and lift are dropped as well.
    if (fingerHeld_ || mouseHeld_) return; // only the first finger steers
    fingerHeld_ = true;
    finger_ = finger;
    // Converted on arrival with the scale of that moment: at scale 2, CSS point (100, 50) is
    // stored as (200, 100). A later setScale leaves queued events alone.
    events_.push_back({Kind::Down, css * scale_, {}});
}

void WebInput::fingerMove(long finger, glm::vec2 css) {
    if (!fingerHeld_ || finger != finger_) return;
    events_.push_back({Kind::Move, css * scale_, {}});
}

void WebInput::fingerUp(long finger, glm::vec2 css) {
    if (!fingerHeld_ || finger != finger_) return;
    fingerHeld_ = false;
    // The Up event carries no position to the engine, so a last Move brings the pointer to where
    // the finger lifted.
    events_.push_back({Kind::Move, css * scale_, {}});
    events_.push_back({Kind::Up, css * scale_, {}});
}

void WebInput::mouseDown(glm::vec2 css) {
    if (mouseHeld_ || fingerHeld_) return;
    mouseHeld_ = true;
    events_.push_back({Kind::Down, css * scale_, {}});
}

void WebInput::mouseMove(glm::vec2 css) {
    // Moves with no button held are dropped, so hovering never reaches the engine.
    if (mouseHeld_) events_.push_back({Kind::Move, css * scale_, {}});
}

void WebInput::mouseUp() {
    // Since releases are heard across the whole window, this drops those whose press was not taken
    // here.
    if (!mouseHeld_) return;
    mouseHeld_ = false;
    events_.push_back({Kind::Up, {}, {}});
}

void WebInput::key(bool down, const std::string& name) {
    events_.push_back({down ? Kind::KeyDown : Kind::KeyUp, {}, name});
}

// At once, not at the next frame: a hidden page gets no frames, and a closing tab none ever again,
// so what the app saves when it pauses must be saved now.
void WebInput::visibility(bool hidden) {
    // Keeps notifications to real changes; paused_ is updated even before an engine is known, and
    // pump() relies on that.
    if (hidden == paused_) return;
    paused_ = hidden;
    if (engine_) engine_->notifyPause(hidden);
}

void WebInput::pump(Engine& engine) {
    // Until the first pump() there is no engine to notify, so a pause noted earlier is delivered
    // here. Later calls skip this, as engine_ is set.
    if (!engine_ && paused_) engine.notifyPause(true); // hidden before the first frame
    engine_ = &engine;
    Input& input = engine.input();
    // Replayed in order of arrival, so a tap that starts and ends between two frames still gives
    // both its Down and its Up.
    for (const Event& e : events_) switch (e.kind) {
        case Kind::Down: input.queuePointerDown(e.point); break;
        case Kind::Move: input.queuePointerMove(e.point); break;
        case Kind::Up: input.queuePointerUp(); break;
        case Kind::KeyDown: input.queueKeyDown(e.key); break;
        case Kind::KeyUp: input.queueKeyUp(e.key); break;
        }
    events_.clear();
}

} // namespace engine
