// The window's events as the engine receives them: mouse and touch on the one pointer, keys,
// quitting and the pause notifications.
#include "sdl_input.h"
#include "tests/support/engine_fixture.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// The position is in window points, not pixels. Passing SDL_TOUCH_MOUSEID as `which` marks the
// event as one SDL made up from a touch.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, so they scale straight to
// drawable pixels, unlike the mouse's points.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Only the keycode is filled in, not the scancode, so the names the tests expect have to come from
// the keycode.
SDL_Event key(Uint32 type, SDL_Keycode code, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    e.key.repeat = repeat;
    return e;
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

SDL_Event appEvent(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// Keeps the notifications in order, so a repeated or missing one shows up when the list is
// compared.
class PauseRecorder : public Component {
public:
    std::vector<bool> pauses;
    void onApplicationPause(bool paused) override { pauses.push_back(paused); }
};

class SdlInputTest : public EngineTest {
protected:
    // A window of 540 x 960 points drawn at twice that in pixels.
    bool send(const SDL_Event& e) { return input.handle(e, engine(), {{1080, 1920}, {540, 960}}); }
    // Remembers between events who holds the pointer and whether the game is paused, so the order
    // in which a test sends its events matters.
    SdlInput input;
};

// Mouse points are doubled, so (100, 50) becomes (200, 100). Finger fractions are multiplied by
// the drawable size, so (0.25, 0.5) becomes (270, 960). Whoever presses first keeps the pointer,
// and later presses or moves by others leave it where it was.
TEST_F(SdlInputTest, MouseAndFirstFingerDriveThePointerInDrawablePixels) {
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
        bool down, held;
        glm::vec2 at;
    };
    const Case cases[] = {
        {"left button", {mouseButton(SDL_MOUSEBUTTONDOWN, 100, 50)}, true, true, {200, 100}},
        {"finger", {finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f)}, true, true, {270, 960}},
        {"a mouse press made up from a touch",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
         false,
         false,
         {0, 0}},
        {"right button", {mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT)}, false, false, {0, 0}},
        {"moving without a press", {mouseMotion(30, 40)}, false, false, {0, 0}},
        {"a finger while the mouse holds the pointer",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 100, 50), finger(SDL_FINGERDOWN, 1, 0.9f, 0.9f)},
         true,
         true,
         {200, 100}},
        {"a second finger moving",
         {finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), finger(SDL_FINGERMOTION, 2, 0.1f, 0.1f)},
         true,
         true,
         {540, 960}},
        {"the first finger moving",
         {finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), finger(SDL_FINGERMOTION, 1, 0.1f, 0.2f)},
         true,
         true,
         {108, 384}},
        {"a drag with the mouse",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 100, 50), mouseMotion(300, 60)},
         true,
         true,
         {600, 120}},
    };
    for (const Case& c : cases) {
        SdlInput fresh;
        // The input and the engine both start over for each case. A button left held by the case
        // before would otherwise keep the pointer, and the next finger would be ignored.
        input = fresh;
        engine_.reset();
        // Ignored events return true as well, since false is kept for ending the game.
        for (const SDL_Event& e : c.events) EXPECT_TRUE(send(e)) << c.name;
        frames(1);
        const Input& in = engine().input();
        EXPECT_EQ(in.pointerDown(), c.down) << c.name;
        EXPECT_EQ(in.pointerHeld(), c.held) << c.name;
        if (c.down) {
            EXPECT_EQ(in.pointerPosition(), c.at) << c.name;
        }
    }
}

TEST_F(SdlInputTest, OnlyTheHoldingFingerOrButtonLetsGo) {
    send(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    frames(1);
    send(finger(SDL_FINGERUP, 2, 0.1f, 0.1f));
    send(mouseButton(SDL_MOUSEBUTTONUP, 1, 1));
    frames(1);
    EXPECT_TRUE(engine().input().pointerHeld()) << "another finger or the mouse cannot release it";
    // The release carries its own position, 0.75 * 1080 = 810 and 0.5 * 1920 = 960, and moves the
    // pointer there without a motion event before it.
    send(finger(SDL_FINGERUP, 1, 0.75f, 0.5f));
    frames(1);
    EXPECT_TRUE(engine().input().pointerUp());
    EXPECT_EQ(engine().input().pointerPosition(), glm::vec2(810, 960)) << "released where the finger left";

    send(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    frames(1);
    EXPECT_TRUE(engine().input().pointerDown()) << "the mouse can take the pointer once the finger is off";
}

// In a landscape window the picture sits between bars: pointers count from its own corner.
TEST_F(SdlInputTest, PointersCountFromThePicturesCornerInsideTheBars) {
    // The drawable size, the window size in points and the picture's corner in pixels. Points are
    // doubled first and the corner is taken off after: 480 * 2 - 656 = 304.
    const SdlInput::Screen wide{{1920, 1080}, {960, 540}, {656, 0}};
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 480, 270), engine(), wide);
    frames(1);
    EXPECT_EQ(engine().input().pointerPosition(), glm::vec2(304, 540)) << "the middle of the window";
    // 240 * 2 - 656 = -176. The position is not clamped to the picture, so code that reads the
    // pointer has to expect values outside it.
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, 240, 270), engine(), wide);
    frames(1);
    EXPECT_EQ(engine().input().pointerPosition(), glm::vec2(-176, 540)) << "left of the picture, in the bar";
}

TEST_F(SdlInputTest, KeysArriveByNameAndEscapeOrBackEndsTheGame) {
    EXPECT_TRUE(send(key(SDL_KEYDOWN, SDLK_r)));
    EXPECT_TRUE(send(key(SDL_KEYDOWN, SDLK_SPACE)));
    frames(1);
    EXPECT_TRUE(engine().input().keyDown("r"));
    EXPECT_TRUE(engine().input().keyDown("space"));
    // The repeat and the release come in the same frame, so that frame must report the key as up
    // but not as newly pressed.
    EXPECT_TRUE(send(key(SDL_KEYDOWN, SDLK_r, true)));
    EXPECT_TRUE(send(key(SDL_KEYUP, SDLK_r)));
    frames(1);
    EXPECT_FALSE(engine().input().keyDown("r")) << "a held key's repeats are not new presses";
    EXPECT_TRUE(engine().input().keyUp("r"));

    // False tells the caller to stop running. The key itself is not passed on, so the game never
    // sees an "escape" press.
    EXPECT_FALSE(send(key(SDL_KEYDOWN, SDLK_ESCAPE)));
    EXPECT_FALSE(send(key(SDL_KEYDOWN, SDLK_AC_BACK)));
    frames(1);
    EXPECT_FALSE(engine().input().keyDown("escape"));
}

// Seven events make four notifications. Losing focus pauses, and going to the background while
// already paused adds nothing. The first focus gain resumes and the second is ignored. Background
// and foreground then give one more pair, and the resize gives none.
TEST_F(SdlInputTest, FocusAndBackgroundBecomeOnePauseNotificationPerChange) {
    auto* recorder = engine().createObject("Listener")->addComponent<PauseRecorder>();
    for (const SDL_Event& e : {windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), appEvent(SDL_APP_WILLENTERBACKGROUND),
                               windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED),
                               appEvent(SDL_APP_WILLENTERBACKGROUND), appEvent(SDL_APP_DIDENTERFOREGROUND),
                               windowEvent(SDL_WINDOWEVENT_RESIZED)})
        EXPECT_TRUE(send(e));
    EXPECT_EQ(recorder->pauses, (std::vector<bool>{true, false, true, false}));
}

} // namespace
