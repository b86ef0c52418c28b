/*
 * Drives simulated pointer input through the interface of a running engine and checks which widget
 * gets it. Events are queued on the engine's input and take effect when a frame runs, so the tests
 * alternate queueing with frames and then read click counters, recorded handler calls or scroll
 * values. Buttons, plain pointer handlers and scroll views are covered in turn, including how a
 * scroll view takes a press away from a button inside it. The last tests click widgets by object
 * name and run click actions bound in scene data.
 */
#include "tests/platform/ui/ui_fixture.h"

#include <cmath>

#include "platform/content.h"

using namespace engine;

namespace {

TEST_F(UiTest, ATapGoesToTheTopButtonOfTwoOverlapping) {
    GameObject* root = canvas();
    int under = 0, over = 0;
    // Centred on 500 with size 300, this button covers 350 to 650 on both axes and the next one
    // 450 to 750. The point 550 is therefore in both and 400 only in this one.
    button(root, "Under", {500, 500}, {300, 300}, &under);
    button(root, "Over", {600, 600}, {300, 300}, &over); // later sibling: drawn and hit on top
    tap({550, 550});
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    tap({400, 400}); // only the lower one there
    EXPECT_EQ(under, 1);
    EXPECT_EQ(over, 1);
}

TEST_F(UiTest, AHigherSortingOrderCanvasIsOnTopWhateverItsPlace) {
    // The popup is created first, so creation order alone would put the HUD on top; only the
    // sorting order of 10 against 0 can make the popup win.
    GameObject* popup = canvas({1080, 1920}, 0, 10);
    GameObject* hud = canvas({1080, 1920}, 0, 0); // made later, drawn below
    int popupClicks = 0, hudClicks = 0;
    button(popup, "Ok", {540, 960}, {300, 300}, &popupClicks);
    button(hud, "Pause", {540, 960}, {300, 300}, &hudClicks);
    tap({540, 960});
    EXPECT_EQ(popupClicks, 1);
    EXPECT_EQ(hudClicks, 0);
}

TEST_F(UiTest, AClickNeedsDownAndUpOnTheSameWidget) {
    GameObject* root = canvas();
    int a = 0, b = 0;
    button(root, "A", {200, 200}, {200, 200}, &a);
    button(root, "B", {800, 200}, {200, 200}, &b);
    press({200, 200});
    // Queued without a frame of its own, so the move and the release are handled in the same
    // frame. The release must still be judged at the new position, over B, which never had the
    // press.
    engine().input().queuePointerMove({800, 200});
    release();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    press({800, 200});
    moveTo({200, 200});
    moveTo({790, 210}); // away and back again before the release still clicks
    release();
    EXPECT_EQ(b, 1);
    press({500, 900}); // down on nothing, up on A
    engine().input().queuePointerMove({200, 200});
    release();
    EXPECT_EQ(a, 0);
}

TEST_F(UiTest, AButtonShowsPressedWhileHeld) {
    // Colours are checked on the image because the button shows its state through the image on the
    // same object.
    GameObject* root = canvas();
    Button* b = button(root, "A", {200, 200}, {200, 200});
    Image* image = b->getComponent<Image>();
    press({200, 200});
    EXPECT_TRUE(b->pressed());
    EXPECT_EQ(image->displayColor(), b->pressedColor);
    release();
    EXPECT_FALSE(b->pressed());
    EXPECT_EQ(image->displayColor(), b->normalColor);
    b->setInteractable(false);
    // Read with no frame in between, so the disabled colour has to apply within the
    // setInteractable call.
    EXPECT_EQ(image->displayColor(), b->disabledColor);
}

// Ways to make a button deaf to taps. They differ in whether the button's image still stops the
// pointer, and in whether click() from code still works.
enum class Inert { Inactive, NotInteractable, ComponentDisabled, NoRaycastTarget };

class InertButton : public UiTest, public ::testing::WithParamInterface<Inert> {};

// A full-screen steering panel lies under the button: an inert button either covers it (the tap
// goes nowhere) or is not there for the pointer at all (the panel gets the tap).
TEST_P(InertButton, IgnoresTapsAndCoversThePanelOnlyWhileItIsThere) {
    GameObject* root = canvas();
    // Anchors from 0 to 1 with a zero size delta stretch the panel over the whole canvas, so a tap
    // that passes through the button must land on it.
    RectTransform* panel = rect(root, "Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    panel->gameObject().addComponent<Image>();
    auto* steering = panel->gameObject().addComponent<PointerRecorder>();
    int clicks = 0;
    Button* b = button(root, "Play", {540, 960}, {300, 200}, &clicks);
    bool coversPanel = true;
    switch (GetParam()) {
    case Inert::Inactive:
        b->gameObject().setActive(false);
        coversPanel = false;
        break;
    case Inert::NotInteractable: b->setInteractable(false); break;
    case Inert::ComponentDisabled: b->setEnabled(false); break;
    // Only the image stops being a pointer target here; the button itself stays interactable,
    // which is why click() counts below.
    case Inert::NoRaycastTarget:
        b->getComponent<Image>()->raycastTarget = false;
        coversPanel = false;
        break;
    }
    tap({540, 960});
    EXPECT_EQ(clicks, 0);
    // An empty record means the button swallowed the tap, so emptiness has to equal coversPanel.
    EXPECT_EQ(steering->calls.empty(), coversPanel);
    b->click(); // a click from code works only on an interactable button
    EXPECT_EQ(clicks, GetParam() == Inert::NoRaycastTarget ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, InertButton,
                         ::testing::Values(Inert::Inactive, Inert::NotInteractable, Inert::ComponentDisabled,
                                           Inert::NoRaycastTarget));

TEST_F(UiTest, APanelHandlerGetsDownDragsAndUp) {
    GameObject* root = canvas({540, 960}); // half scale: events stay in screen pixels
    RectTransform* panel = rect(root, "Steering", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    // Fully transparent, yet still hit by the pointer: being a raycast target does not depend on
    // alpha.
    panel->gameObject().addComponent<Image>()->color = {0, 0, 0, 0};
    auto* steering = panel->gameObject().addComponent<PointerRecorder>();
    press({100, 500});
    moveTo({104, 500}); // below any drag threshold: the panel itself takes drags, so every move counts
    moveTo({150, 480});
    frames(1); // held still: no drag
    release();
    // Each drag delta is measured from the previous position, not from the press: 150 - 104 = 46
    // and 480 - 500 = -20. The click still follows because press and release are on the same
    // handler, which took the drags itself.
    EXPECT_EQ(steering->calls, (std::vector<std::string>{"down 100,500", "drag 104,500 by 4,0",
                                                         "drag 150,480 by 46,-20", "up 150,480", "click 150,480"}));
}

TEST_F(UiTest, AHandlerOnAParentGetsThePressOfAChildGraphic) {
    GameObject* root = canvas();
    RectTransform* panel = rect(root, "Panel", {0, 0}, {0, 0}, {0, 0}, {500, 500});
    auto* recorder = panel->gameObject().addComponent<PointerRecorder>();
    // The icon fills only the corner from 0 to 100 of the 500-unit panel and is the only graphic
    // there, so 50,50 hits it and 300,300 hits nothing.
    rect(&panel->gameObject(), "Icon", {0, 0}, {0, 0}, {0, 0}, {100, 100})->gameObject().addComponent<Image>();
    tap({50, 50});
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"down 50,50", "up 50,50", "click 50,50"}));
    tap({300, 300}); // the panel draws nothing there, so nothing is hit
    EXPECT_EQ(recorder->calls.size(), 3u);
}

TEST_F(UiTest, AnExceptionInAHandlerIsAnErrorLineAndRoutingGoesOn) {
    // Throws on pointer down only, so one tap must log exactly one error. It shares the button's
    // object, which shows that a throwing handler does not keep the press from the other handlers
    // there.
    struct Broken : Component, PointerHandler {
        void onPointerDown(const PointerEvent&) override { throw std::runtime_error("boom"); }
    };
    GameObject* root = canvas();
    int clicks = 0;
    Button* b = button(root, "A", {200, 200}, {200, 200}, &clicks);
    b->gameObject().addComponent<Broken>();
    tap({200, 200});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Log::count(LogLevel::Error), 1);
}

class Scrolling : public UiTest {
protected:
    // A 1000-unit viewport at the top-left with 3000 units of content: 2000 to scroll.
    void SetUp() override {
        // The base set-up has to come first, since canvas() already needs the engine.
        UiTest::SetUp();
        GameObject* root = canvas();
        RectTransform* viewport = rect(root, "Viewport", {0, 0}, {0, 0}, {0, 0}, {1000, 1000}, {40, 100});
        viewport->gameObject().addComponent<Image>();
        scroll = viewport->gameObject().addComponent<ScrollRect>();
        // As wide as the viewport and 3000 tall, with its pivot on the top edge, so the content
        // starts level with the viewport's top at y = 100.
        content = rect(&viewport->gameObject(), "Content", {0, 0}, {1, 0}, {0.5f, 0}, {0, 3000});
        scroll->setContent(content);
        card = button(&content->gameObject(), "Card", {500, 300}, {400, 200}, &clicks);
        // Runs the first layout, so tests can read screen rectangles and aim at the card straight
        // away.
        frames(1);
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Button* card = nullptr;
    int clicks = 0;
};

// The value runs from 1 at the top to 0 at the bottom, over a range of 3000 - 1000 = 2000 units.
// The screen matches the default canvas size here, so one pixel is one unit.
TEST_F(Scrolling, TheValueFollowsADragAndPlacesTheContent) {
    EXPECT_FLOAT_EQ(scroll->value(), 1.0f);
    EXPECT_EQ(content->screenRect().min.y, 100.0f);
    EXPECT_FLOAT_EQ(scroll->scrollRange(), 2000.0f);
    press({700, 900});  // beside the card
    moveTo({700, 400}); // finger up by 500: content up by 500
    // 500 of the 2000 units are scrolled away, so 1 - 500 / 2000 = 0.75, and the content's top
    // goes from 100 to -400.
    EXPECT_FLOAT_EQ(scroll->value(), 0.75f);
    EXPECT_FLOAT_EQ(content->screenRect().min.y, -400.0f);
    moveTo({700, -5000}); // no overscroll
    release();
    EXPECT_FLOAT_EQ(scroll->value(), 0.0f);
    EXPECT_FLOAT_EQ(content->screenRect().max.y, 1100.0f); // bottom of the content at the viewport's
    scroll->setValue(0.6f);
    frames(1);
    // A value of 0.6 leaves 0.4 of the range scrolled off the top, which is 800 units and puts the
    // content's top at -700.
    EXPECT_FLOAT_EQ(content->screenRect().min.y, 100.0f - 0.4f * 2000.0f);
}

TEST_F(Scrolling, ADragStartingOnACardScrollsWithoutClickingIt) {
    // With the content's top left at 40,100 this is 540,400, the centre of the card.
    const glm::vec2 onCard = content->screenRect().min + glm::vec2(500, 300);
    press(onCard);
    EXPECT_TRUE(card->pressed());
    moveTo(onCard + glm::vec2(0, -5)); // under the threshold: still the card's press
    EXPECT_FLOAT_EQ(scroll->value(), 1.0f);
    moveTo(onCard + glm::vec2(0, -200)); // past it: the whole way since the press scrolls
    EXPECT_FALSE(card->pressed());
    // Measured from the press, 200 / 2000 = 0.1. Had the 5 pixels under the threshold been
    // dropped, the value would be 0.9025.
    EXPECT_FLOAT_EQ(scroll->value(), 0.9f);
    release();
    EXPECT_EQ(clicks, 0);
    // The card moved with the content, so its rectangle is read again instead of reusing onCard.
    tap(card->getComponent<RectTransform>()->screenRect().center());
    EXPECT_EQ(clicks, 1);
}

// Both cases make the same four moves and differ only in the pause before the release, so the
// fling has to depend on the finger's recent speed and not on the distance dragged.
TEST_F(Scrolling, AReleasedSwipeFlingsOnAndSlowsToRest) {
    struct Case {
        const char* name;
        int restFrames; // frames the finger holds still before letting go
        bool flings;
    };
    for (const Case& c : {Case{"let go while moving", 0, true}, Case{"rested first", 10, false}}) {
        SCOPED_TRACE(c.name);
        scroll->setValue(1.0f);
        frames(1);
        press({700, 900});
        for (int i = 1; i <= 4; ++i) moveTo({700, 900.0f - 40.0f * i}); // 40 px a frame: 0.02 a frame
        for (int i = 0; i < c.restFrames; ++i) frames(1);
        const float released = scroll->value();
        // Four moves of 0.02 give 1 - 0.08 = 0.92. Holding still must not change it, so both cases
        // expect the same value.
        EXPECT_FLOAT_EQ(released, 0.92f);
        release();
        frames(30);
        if (!c.flings) {
            EXPECT_FLOAT_EQ(scroll->value(), released);
            continue;
        }
        const float half = scroll->value();
        // At an unslowed 0.02 a frame, 30 frames would cover 0.6; asking for just over 0.1 leaves
        // room for the slowing without fixing its curve.
        EXPECT_LT(half, released - 0.1f);
        EXPECT_GT(std::abs(scroll->velocity()), 0.0f);
        frames(600);
        // Compared exactly: the velocity has to end at zero and not merely become small, or the
        // list would creep on.
        EXPECT_EQ(scroll->velocity(), 0.0f);
        const float rest = scroll->value();
        EXPECT_LT(rest, half);
        EXPECT_GT(rest, 0.0f) << "a short swipe does not run to the end";
        EXPECT_LT(half - rest, released - half) << "it slows down";
    }
}

TEST_F(Scrolling, APressCatchesAFlingAndAFlingStopsAtTheEnd) {
    press({700, 900});
    for (int i = 1; i <= 4; ++i) moveTo({700, 900.0f - 100.0f * i});
    release();
    frames(5);
    press({700, 900});
    // Read after the press has had its frame, so it is the value at which the finger holds the
    // list.
    const float caught = scroll->value();
    frames(30);
    EXPECT_FLOAT_EQ(scroll->value(), caught);
    EXPECT_EQ(scroll->velocity(), 0.0f);
    // The press from above is still held, so these moves drag on from the caught place. They cover
    // 600 pixels, or 0.3 of the range, and the fling has to bring the list the rest of the way to
    // 0.
    for (int i = 1; i <= 4; ++i) moveTo({700, 900.0f - 150.0f * i});
    release();
    frames(600);
    EXPECT_FLOAT_EQ(scroll->value(), 0.0f);
    EXPECT_EQ(scroll->velocity(), 0.0f);
    scroll->inertia = false;
    scroll->setValue(1.0f);
    press({700, 900});
    // 200 pixels of 2000 take the value from 1 to 0.9, and without inertia it must still be there
    // 30 frames later.
    moveTo({700, 700});
    release();
    frames(30);
    EXPECT_FLOAT_EQ(scroll->value(), 0.9f) << "without inertia the list stops with the finger";
}

TEST_F(Scrolling, ContentMustBeADirectChildOfTheView) {
    // The stray panel sits under a second canvas that is also named Canvas, hence its path in the
    // message.
    RectTransform* stray = rect(canvas(), "Stray", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    scroll->setContent(stray);
    // The refused content does not leave the earlier one in place: the view ends up with none.
    EXPECT_EQ(scroll->content(), nullptr);
    EXPECT_TRUE(logged(LogLevel::Error,
                       "Canvas/Viewport: ScrollRect content \"Canvas/Stray\" must be a direct child of "
                       "the scroll view"));
}

TEST_F(UiTest, WidgetScreenPointIsTheCentreOfAnActiveWidget) {
    GameObject* root = canvas({540, 960});
    Button* b = button(root, "Play", {540, 1600}, {400, 200});
    // A 540-pixel screen shows the 1080-unit canvas at half scale, so 540,1600 on the canvas is
    // 270,800 on the screen.
    EXPECT_EQ(widgetScreenPoint(b->gameObject()), glm::vec2(270, 800)); // laid out on demand, before a frame
    GameObject* plain = engine().createObject("Plain");
    EXPECT_EQ(widgetScreenPoint(*plain), std::nullopt);
    b->gameObject().setActive(false);
    EXPECT_EQ(widgetScreenPoint(b->gameObject()), std::nullopt);
    root->getComponent<Canvas>()->setRenderMode(CanvasRenderMode::WorldSpace);
    // Activated again only after the switch to world space, so the render mode is the one reason
    // left for having no screen point.
    b->gameObject().setActive(true);
    EXPECT_EQ(widgetScreenPoint(b->gameObject()), std::nullopt);
}

TEST_F(UiTest, TapWidgetClicksByNameOnTheSecondFrame) {
    GameObject* root = canvas();
    int clicks = 0;
    button(root, "Play", {300, 300}, {200, 200}, &clicks);
    // A true result means only that the tap was queued; the click arrives two frames later, so
    // callers have to run frames before checking its effect.
    EXPECT_TRUE(tapWidget("Play"));
    frames(1);
    EXPECT_EQ(clicks, 0);
    frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(tapWidget("Missing"));
    EXPECT_TRUE(logged(LogLevel::Error, "tap: no interface widget on an active object named \"Missing\""));
}

class Receiver : public Component {
public:
    int hits = 0;
    void Hit() { ++hits; }
};
// Makes the type known by name, so the scene text below can create it and its click bindings can
// refer to it.
SPIDER_COMPONENT(Receiver);
SPIDER_CLICK_ACTION(Receiver, Hit);

// The scene has one good binding and one naming an action that does not exist. The bad one is
// reported on loading, with its index, and must not stop the good one.
TEST_F(EngineTest, DesignerClickBindingsRunAfterOnClick) {
    assets.write("scenes/main.json", R"({"objects": [
      {"name": "Target", "components": [{"type": "Receiver"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Play", "components": [{"type": "RectTransform", "sizeDelta": [200, 200]}, {"type": "Image"},
          {"type": "Button", "clickBindings": [
            {"target": "Target", "component": "Receiver", "action": "Hit"},
            {"target": "Target", "component": "Receiver", "action": "Missing"}]}]}]}]})");
    loadSceneFile("scenes/main", "Main", 0);
    EXPECT_TRUE(logged(LogLevel::Error, "Canvas/Play: Button clickBindings[1]: no click action \"Missing\" of "
                                        "\"Receiver\""));
    Button* b = engine().find("Play")->getComponent<Button>();
    std::vector<int> seen;
    auto* receiver = engine().find("Target")->getComponent<Receiver>();
    // Records the hit count at the moment onClick runs. A single 0 proves both that the listener
    // ran once and that it ran before the binding raised the count to 1.
    b->onClick.add([&] { seen.push_back(receiver->hits); });
    EXPECT_TRUE(tapWidget("Play"));
    frames(2);
    EXPECT_EQ(seen, std::vector<int>{0});
    EXPECT_EQ(receiver->hits, 1);
}

} // namespace
