/*
 * Checks the interface layout from anchors to pixels, along with what hangs on it: canvas scale,
 * draw order, canvas groups, world-space canvases and labels, and loading from content. Most tests
 * build a small tree with the fixture's helpers, run frames so that a layout pass happens, and
 * compare rectangles in pixels with y growing downwards. Others change something after quiet
 * frames, or read a result before a frame has run, to pin down when a change takes effect. The
 * last ones load scene JSON and expect either exact placement or an error that names the bad
 * field.
 */
#include "tests/platform/ui/ui_fixture.h"

#include "platform/content.h"

#include <functional>

using namespace engine;

namespace {

// One row of the layout table. Anchors and pivot are fractions of a rectangle, sizeDelta and at
// are canvas units, and expected is in screen pixels, so the same widget has different expected
// values on different screens.
struct LayoutCase {
    const char* what;
    glm::ivec2 screen;
    float match;
    glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, at;
    Rect expected;
};

class LayoutTest : public UiTest, public ::testing::WithParamInterface<LayoutCase> {};

// For the first row the panel's top-right corner is (1040, 40). Adding at (-20, 30) puts the pivot
// at (1020, 70), and the pivot {1, 0} is the widget's own top-right corner, so 200 x 100 extends
// left and down to [820, 70]..[1020, 170]. Where the anchors are apart, sizeDelta is added to the
// span between them: the stretched row is 1000 - 100 = 900 wide and 1840 - 200 = 1640 high. On the
// square screen the strip spans y 1720..1880 in units, times 0.5625 gives 967.5..1057.5.
TEST_P(LayoutTest, ScreenRectFollowsAnchorsPivotAndCanvasScale) {
    const LayoutCase& c = GetParam();
    GameObject* root = canvas(c.screen, c.match);
    // A stretched panel inset by 40 units, holding the widget under test.
    RectTransform* panel = rect(root, "Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-80, -80});
    rect(&panel->gameObject(), "Widget", c.anchorMin, c.anchorMax, c.pivot, c.sizeDelta, c.at);
    frames(1);
    const Rect r = screenRect("Widget");
    EXPECT_NEAR(r.min.x, c.expected.min.x, 1e-3f) << c.what;
    EXPECT_NEAR(r.min.y, c.expected.min.y, 1e-3f) << c.what;
    EXPECT_NEAR(r.max.x, c.expected.max.x, 1e-3f) << c.what;
    EXPECT_NEAR(r.max.y, c.expected.max.y, 1e-3f) << c.what;
}

// Panel at 1080x1920 (scale 1): [40, 40]..[1040, 1880]. At 540x960 matching width the scale is 0.5
// and the canvas stays 1080x1920 units. At 1080x1080 matching height the scale is 1080/1920 and
// the canvas is 1920x1920 units.
INSTANTIATE_TEST_SUITE_P(TwoScreens, LayoutTest,
                         ::testing::Values(LayoutCase{"top-right corner",
                                                      {1080, 1920},
                                                      0,
                                                      {1, 0},
                                                      {1, 0},
                                                      {1, 0},
                                                      {200, 100},
                                                      {-20, 30},
                                                      {{820, 70}, {1020, 170}}},
                                           LayoutCase{"top-right corner, half screen",
                                                      {540, 960},
                                                      0,
                                                      {1, 0},
                                                      {1, 0},
                                                      {1, 0},
                                                      {200, 100},
                                                      {-20, 30},
                                                      {{410, 35}, {510, 85}}},
                                           LayoutCase{"centred",
                                                      {1080, 1920},
                                                      0,
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {100, 50},
                                                      {10, -20},
                                                      {{500, 915}, {600, 965}}},
                                           LayoutCase{"centred, half screen",
                                                      {540, 960},
                                                      0,
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {100, 50},
                                                      {10, -20},
                                                      {{250, 457.5f}, {300, 482.5f}}},
                                           LayoutCase{"stretched with insets",
                                                      {1080, 1920},
                                                      0,
                                                      {0, 0},
                                                      {1, 1},
                                                      {0.5f, 0.5f},
                                                      {-100, -200},
                                                      {0, 0},
                                                      {{90, 140}, {990, 1780}}},
                                           LayoutCase{"stretched with insets, half screen",
                                                      {540, 960},
                                                      0,
                                                      {0, 0},
                                                      {1, 1},
                                                      {0.5f, 0.5f},
                                                      {-100, -200},
                                                      {0, 0},
                                                      {{45, 70}, {495, 890}}},
                                           LayoutCase{"bottom strip stretched across",
                                                      {1080, 1920},
                                                      0,
                                                      {0, 1},
                                                      {1, 1},
                                                      {0.5f, 1},
                                                      {0, 150},
                                                      {0, 0},
                                                      {{40, 1730}, {1040, 1880}}},
                                           LayoutCase{"bottom strip on a square screen matching height",
                                                      {1080, 1080},
                                                      1,
                                                      {0, 1},
                                                      {1, 1},
                                                      {0.5f, 1},
                                                      {0, 160},
                                                      {0, 0},
                                                      {{22.5f, 967.5f}, {1057.5f, 1057.5f}}}));

TEST_F(UiTest, CanvasScaleBlendsWidthAndHeight) {
    Canvas c;
    EXPECT_FLOAT_EQ(c.scaleFactorFor({1080, 1920}), 1.0f);
    // The width ratio is 540 / 1080 = 0.5 and the height ratio 1920 / 1920 = 1. Match 0 takes the
    // first and match 1 the second. At 0.5 the blend is the geometric mean, sqrt(0.5 * 1) or about
    // 0.707, where a plain average would give 0.75.
    EXPECT_FLOAT_EQ(c.scaleFactorFor({540, 1920}), 0.5f); // match width
    c.setMatchWidthOrHeight(1);
    EXPECT_FLOAT_EQ(c.scaleFactorFor({540, 1920}), 1.0f);
    c.setMatchWidthOrHeight(0.5f);
    EXPECT_NEAR(c.scaleFactorFor({540, 1920}), std::sqrt(0.5f), 1e-6f); // halfway in log space
    // A zero screen would give a scale of 0, and anything divided by the scale would stop being
    // finite, so the result has to stay above zero.
    EXPECT_GT(c.scaleFactorFor({0, 0}), 0.0f);                          // no screen yet: finite, positive
}

TEST_F(UiTest, AScreenResizeKeepsWidgetsAnchored) {
    GameObject* root = canvas({1080, 1920});
    rect(root, "Corner", {1, 1}, {1, 1}, {1, 1}, {100, 100}, {-10, -10});
    frames(1);
    EXPECT_EQ(screenRect("Corner"), (Rect{{970, 1810}, {1070, 1910}}));
    // The width is unchanged, so the scale stays 1 and the canvas grows to 2400 units high. The
    // widget keeps its 10 unit distance from the bottom edge: 2400 - 10 = 2390.
    engine().input().setScreenSize({1080, 2400});
    frames(1);
    EXPECT_EQ(screenRect("Corner"), (Rect{{970, 2290}, {1070, 2390}}));
}

TEST_F(UiTest, MovingTheTransformMovesTheWidgetAndItsAnchoredPosition) {
    GameObject* root = canvas();
    RectTransform* needle = rect(root, "Needle", {0, 0}, {0, 0}, {0.5f, 0.5f}, {20, 20}, {100, 100});
    frames(1);
    // On a root screen canvas the world position is the pivot in pixels.
    EXPECT_EQ(needle->transform().position(), glm::vec3(100, 100, 0));
    // Position can be written from two sides, the transform and the anchored position. A write to
    // the transform is taken over by the next pass, which derives the anchored position from it
    // instead of putting the widget back at (100, 100).
    needle->transform().setPosition({300, 100, 0}); // what a position tween does
    frames(1);
    EXPECT_EQ(screenRect("Needle"), (Rect{{290, 90}, {310, 110}}));
    EXPECT_EQ(needle->anchoredPosition(), glm::vec2(300, 100));
    needle->setAnchoredPosition({50, 60});
    EXPECT_EQ(needle->transform().position(), glm::vec3(50, 60, 0)); // at once, not a frame later
    needle->setAnchoredPosition({70, 80});                           // the last one set wins
    frames(1);
    EXPECT_EQ(needle->transform().position(), glm::vec3(70, 80, 0));
}

// A pass lays out only what changed: every kind of change must still show after frames in which
// nothing did.
TEST_F(UiTest, ChangesAfterQuietFramesAreLaidOut) {
    struct Scene {
        RectTransform *panelA, *panelB, *child;
        CanvasGroup* group;
    };
    // One kind of change, applied to a scene that has settled, with the child's rectangle and
    // group alpha expected one frame later. Alpha stays 1 unless a case says otherwise.
    struct Case {
        const char* what;
        std::function<void(Input&, Scene&)> change;
        Rect expected;
        float alpha = 1.0f;
    };
    const Case cases[] = {
        {"size written",
         [](Input&, Scene& s) {
             s.child->setSizeDelta({200, 50});
         },
         {{110, 220}, {310, 270}}},
        {"anchored position written",
         [](Input&, Scene& s) {
             s.child->setAnchoredPosition({30, 40});
         },
         {{130, 240}, {230, 290}}},
        {"transform moved",
         [](Input&, Scene& s) {
             // The child's anchor, its pivot and the parent's pivot are all at the top-left
             // corner, so the local position equals the anchored position: 100 + 50 = 150 and 200
             // + 60 = 260.
             s.child->transform().setLocalPosition({50, 60, 0});
         },
         {{150, 260}, {250, 310}}},
        {"parent scaled",
         [](Input&, Scene& s) {
             // The parent scales around its pivot at (100, 200), so the child's offset halves
             // along with its size: 100 + 5 = 105, 200 + 10 = 210, and 100 x 50 becomes 50 x 25.
             s.panelA->transform().setLocalScale({0.5f, 0.5f, 1});
         },
         {{105, 210}, {155, 235}}},
        {"parent's anchors written",
         [](Input&, Scene& s) {
             // The anchor moves to the middle of the 1080 wide canvas, so the panel starts at 540
             // + 100 = 640 and the child at 650. Only the parent is written, yet the child has to
             // be laid out again.
             s.panelA->setAnchors({0.5f, 0}, {0.5f, 0});
         },
         {{650, 220}, {750, 270}}},
        {"re-parented",
         [](Input&, Scene& s) { s.child->transform().setParent(&s.panelB->transform(), false); },
         {{610, 220}, {710, 270}}},
        {"group faded", [](Input&, Scene& s) { s.group->setAlpha(0.25f); }, {{110, 220}, {210, 270}}, 0.25f},
        {"screen resized",
         [](Input& input, Scene&) {
             input.setScreenSize({540, 960});
         },
         {{55, 110}, {105, 135}}},
    };
    for (const Case& c : cases) {
        GameObject* root = canvas();
        Scene s;
        s.panelA = rect(root, "A", {0, 0}, {0, 0}, {0, 0}, {400, 400}, {100, 200});
        s.panelB = rect(root, "B", {0, 0}, {0, 0}, {0, 0}, {400, 400}, {600, 200});
        s.child = rect(&s.panelA->gameObject(), "Child", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20});
        s.group = s.child->gameObject().addComponent<CanvasGroup>();
        // Several frames, so that the passes have nothing left to do when the change arrives. A
        // change made before the first pass would be laid out anyway and prove nothing.
        frames(3);
        // Guards the starting point: the panel's (100, 200) plus the child's (10, 20). Without it
        // a case could pass on a scene that was wrong from the start.
        ASSERT_EQ(s.child->screenRect(), (Rect{{110, 220}, {210, 270}})) << c.what;
        c.change(engine().input(), s);
        frames(1);
        EXPECT_EQ(s.child->screenRect(), c.expected) << c.what;
        EXPECT_FLOAT_EQ(s.child->groupAlpha(), c.alpha) << c.what;
        engine_.reset(); // a fresh world for the next case
    }
}

// A badge over a creature moves with it without a new layout of its rectangles, and still takes
// a change made to them later.
TEST_F(UiTest, AWorldSpaceBadgeFollowsItsCreatureAndTakesLaterChanges) {
    GameObject* creature = engine().createObject("Creature");
    GameObject* badge = engine().createObject("Badge", &creature->transform());
    auto* c = badge->addComponent<Canvas>();
    c->setRenderMode(CanvasRenderMode::WorldSpace);
    RectTransform* frame = rectOf(*badge);
    frame->setSizeDelta({200, 100});
    // Stretched over the whole badge with no inset, so its size mirrors the frame's size and shows
    // whether a layout reached the children.
    RectTransform* label = rect(badge, "Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    for (int i = 0; i < 5; ++i) {
        creature->transform().setPosition({0, 0, -2.0f * static_cast<float>(i)});
        frames(1);
        EXPECT_EQ(label->size(), glm::vec2(200, 100));
    }
    frame->setSizeDelta({300, 80});
    frames(1);
    EXPECT_EQ(label->size(), glm::vec2(300, 80));
    EXPECT_TRUE(label->laidOut());
    EXPECT_FALSE(label->onScreen());
    // A screen-space canvas takes its size from the screen, so the 300 x 80 written to the frame
    // no longer decides the label's size.
    c->setRenderMode(CanvasRenderMode::ScreenSpace); // now it covers the screen
    frames(1);
    EXPECT_EQ(label->size(), glm::vec2(1080, 1920));
    EXPECT_TRUE(label->onScreen());
}

// A label lays its tree out after it is enabled and when asked, and the frame passes never visit
// it: a label nothing touched costs them nothing.
TEST_F(UiTest, AWorldLabelIsLaidOutWhenEnabledAndOnRelayoutOnly) {
    canvas();
    GameObject* creature = engine().createObject("Creature");
    GameObject* badge = engine().createObject("Badge", &creature->transform());
    badge->addComponent<WorldLabel>();
    rectOf(*badge)->setSizeDelta({2, 1});
    RectTransform* number = rect(badge, "Number", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {1, 1});
    number->gameObject().addComponent<Text>()->text = "07";
    // The rectangle size and the number were set up after the label component was added. Switching
    // the object off and on enables the label again with its tree complete, which triggers the
    // layout checked below.
    badge->setActive(false);
    badge->setActive(true);
    frames(1);
    EXPECT_TRUE(number->laidOut());
    EXPECT_FALSE(number->onScreen());
    EXPECT_EQ(number->size(), glm::vec2(1, 1));
    EXPECT_FLOAT_EQ(number->transform().localPosition().x, 1.0f) << "the right edge of a 2-unit label";
    // Moves the anchor from the right edge to the left. In a 2 unit wide label centred on its
    // pivot these edges are at x = 1 and x = -1, so the old value shows that no layout ran and the
    // new one that relayout() did, without a frame.
    number->setAnchors({0, 0.5f}, {0, 0.5f});
    creature->transform().setPosition({0, 0, -5});
    frames(2);
    EXPECT_FLOAT_EQ(number->transform().localPosition().x, 1.0f) << "no frame pass lays a label out";
    // The one canvas is the empty screen canvas made at the start. The label is not listed as a
    // canvas, and its text does not enter the screen's draw list.
    EXPECT_EQ(ui().canvases().size(), 1u);
    EXPECT_EQ(ui().drawList().size(), 0u);
    badge->getComponent<WorldLabel>()->relayout();
    EXPECT_FLOAT_EQ(number->transform().localPosition().x, -1.0f);
}

TEST_F(UiTest, ChildrenFollowTheirParentsScaleAndPosition) {
    GameObject* root = canvas();
    RectTransform* panel = rect(root, "Panel", {0, 0}, {0, 0}, {0, 0}, {400, 400}, {100, 200});
    rect(&panel->gameObject(), "Child", {1, 1}, {1, 1}, {1, 1}, {100, 50});
    // The panel scales around its top-left pivot, so 400 x 400 covers 200 x 200 pixels from (100,
    // 200). The child hangs in the bottom-right corner at (300, 400), and its 100 x 50 shrinks to
    // 50 x 25.
    panel->transform().setLocalScale({0.5f, 0.5f, 1});
    frames(1);
    EXPECT_EQ(screenRect("Panel"), (Rect{{100, 200}, {300, 400}}));
    EXPECT_EQ(screenRect("Child"), (Rect{{250, 375}, {300, 400}}));
}

TEST_F(UiTest, AWidgetMadeOutsideACanvasKeepsItsWorldPlacementWhenMovedIn) {
    GameObject* root = canvas();
    RectTransform* panel = rect(root, "Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    GameObject* icon = engine().createObject("Icon");
    icon->transform().setPosition({300, 400, 0});
    icon->addComponent<RectTransform>()->setSizeDelta({40, 40});
    // Keeping the world placement means the anchored position has to be worked out from where the
    // icon already stands. Its centre stays at (300, 400), and 40 x 40 at scale 1 gives 20 pixels
    // on each side.
    icon->transform().setParent(&panel->transform(), true);
    frames(1);
    EXPECT_EQ(screenRect("Icon"), (Rect{{280, 380}, {320, 420}}));
}

TEST_F(UiTest, ObjectsWithoutARectTransformEndTheInterfaceBelowThem) {
    GameObject* root = canvas();
    GameObject* plain = engine().createObject("Plain", &root->transform());
    rect(plain, "Lost", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0})->gameObject().addComponent<Image>();
    frames(1);
    // The image itself added a rectangle to the object it sits on, but its parent has none.
    EXPECT_FALSE(engine().find("Lost")->getComponent<RectTransform>()->laidOut());
    EXPECT_TRUE(ui().drawList().empty());
}

TEST_F(UiTest, DrawListIsBackToFrontAcrossCanvasesAndSiblings) {
    // The canvas with the higher sorting order is created first, so creation order alone would
    // give the wrong list. Within a canvas the order is depth first: a parent, then its children,
    // then its next sibling.
    GameObject* front = canvas({1080, 1920}, 0, 5);
    GameObject* back = canvas({1080, 1920}, 0, -1);
    front->setName("Front");
    back->setName("Back");
    auto image = [&](GameObject* parent, const char* name) {
        rect(parent, name, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0})->gameObject().addComponent<Image>();
    };
    image(front, "F1");
    image(front, "F2");
    image(back, "B1");
    image(&engine().find("F1")->transform().gameObject(), "F1child");
    std::vector<std::string> order;
    for (Graphic* g : ui().drawList()) order.push_back(g->name());
    EXPECT_EQ(order, (std::vector<std::string>{"B1", "F1", "F1child", "F2"}));
    // The list is read again with no frame in between, so deactivation has to show at once, and
    // F1child disappears together with its parent.
    engine().find("F1")->setActive(false);
    order.clear();
    for (Graphic* g : ui().drawList()) order.push_back(g->name());
    EXPECT_EQ(order, (std::vector<std::string>{"B1", "F2"}));
    frames(2);
    // 9 is above Front's 5, so Back moves from the start of the list to its end.
    back->getComponent<Canvas>()->setSortingOrder(9); // after quiet frames
    frames(1);
    order.clear();
    for (Graphic* g : ui().drawList()) order.push_back(g->name());
    EXPECT_EQ(order, (std::vector<std::string>{"F2", "B1"}));
}

TEST_F(UiTest, CanvasGroupsFadeAndGateTheirBranch) {
    GameObject* root = canvas();
    RectTransform* panel = rect(root, "Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    auto* group = panel->gameObject().addComponent<CanvasGroup>();
    group->setAlpha(0.5f);
    // A group that is not interactable blocks clicks and also makes the button below it show its
    // disabled tint. The image's alpha is therefore a product of three factors: its own 0.8, the
    // group's 0.5 and the tint's alpha.
    group->setInteractable(false);
    int clicks = 0;
    Button* b = button(&panel->gameObject(), "Play", {540, 960}, {200, 100}, &clicks);
    b->getComponent<Image>()->color = {1, 1, 1, 0.8f};
    frames(1);
    EXPECT_FLOAT_EQ(b->getComponent<Image>()->displayColor().a, 0.8f * 0.5f * b->disabledColor.a);
    tap({540, 960});
    EXPECT_EQ(clicks, 0);
    group->setInteractable(true);
    tap({540, 960});
    EXPECT_EQ(clicks, 1);
    // A disabled group stops counting altogether. Its alpha is still set to 0.5, but only the
    // image's own 0.8 remains.
    group->setEnabled(false);
    frames(1);
    EXPECT_FLOAT_EQ(b->getComponent<Image>()->displayColor().a, 0.8f);
}

TEST_F(UiTest, ImageFillAmountStaysWithinZeroAndOne) {
    Image image;
    // Values set from code are clamped to the nearest bound, whereas a fillAmount of 1.5 in
    // content is refused, as the table of bad content expects.
    image.setFillAmount(-0.25f);
    EXPECT_EQ(image.fillAmount(), 0.0f);
    image.setFillAmount(1.5f);
    EXPECT_EQ(image.fillAmount(), 1.0f);
}

// A component as JSON text with one bad value, and the name of the field that the error has to
// mention.
struct BadContent {
    const char* component;
    const char* field;
};

class BadInterfaceContent : public EngineTest, public ::testing::WithParamInterface<BadContent> {};

TEST_P(BadInterfaceContent, IsRefusedNamingTheField) {
    // The text goes through fmt, so doubled braces become single ones and the lone pair takes the
    // component under test. The bad object is a child, which lets the test check that the error
    // gives the full path Root/Bad.
    assets.write("scenes/main.json",
                 fmt::format(R"({{"objects": [{{"name": "Root", "components": [{{"type": "Canvas"}}],
        "children": [{{"name": "Bad", "components": [{}]}}]}}]}})",
                             GetParam().component));
    try {
        loadSceneFile("scenes/main", "Main", 0);
        // FAIL() returns from the test, so the checks after the try block run only when the
        // expected error was caught. An exception of another type is not caught here and fails the
        // test as well.
        FAIL() << "loaded";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find(fmt::format("object \"Root/Bad\"")), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(fmt::format("field \"{}\"", GetParam().field)), std::string::npos)
            << e.what();
    }
    EXPECT_EQ(engine().find("Root"), nullptr); // nothing of the broken scene is kept
}

INSTANTIATE_TEST_SUITE_P(
    Fields, BadInterfaceContent,
    ::testing::Values(BadContent{R"({"type": "Image", "fillAmount": 1.5})", "fillAmount"},
                      BadContent{R"({"type": "Image", "fillMethod": "Horizontal", "fillOrigin": 2})", "fillOrigin"},
                      BadContent{R"({"type": "Image", "fillMethod": "Sideways"})", "fillMethod"},
                      BadContent{R"({"type": "Canvas", "matchWidthOrHeight": -1})", "matchWidthOrHeight"},
                      BadContent{R"({"type": "Canvas", "referenceResolution": [0, 1920]})", "referenceResolution"},
                      BadContent{R"({"type": "Text", "fontSize": 0})", "fontSize"},
                      BadContent{R"({"type": "ScrollRect", "value": 2})", "value"},
                      BadContent{R"({"type": "CanvasGroup", "alpha": 1.2})", "alpha"},
                      BadContent{R"({"type": "TriggerArea", "size": [-1, 5]})", "size"}));

TEST_F(EngineTest, AnInterfaceSceneLoadsFromContent) {
    assets.write("scenes/main.json", R"({"objects": [{"name": "Canvas",
      "components": [{"type": "Canvas", "referenceResolution": [1080, 1920], "sortingOrder": 2}],
      "children": [{"name": "Play", "components": [
         {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
          "sizeDelta": [400, 120], "anchoredPosition": [0, -100]},
         {"type": "Image", "color": "#ff000080", "fillMethod": "Radial360", "fillOrigin": 2, "fillAmount": 0.25},
         {"type": "Button"}],
        "children": [{"name": "Label", "components": [{"type": "Text", "text": "PLAY", "alignment": "MiddleCenter"}]}]}]}]})");
    loadSceneFile("scenes/main", "Main", 0);
    GameObject* play = engine().find("Play");
    ASSERT_NE(play, nullptr);
    // Placed at creation, before any frame ran.
    EXPECT_EQ(play->getComponent<RectTransform>()->screenRect(), (Rect{{340, 1700}, {740, 1820}}));
    EXPECT_EQ(play->transform().position(), glm::vec3(540, 1820, 0));
    // The widget's screen point is the centre of its rectangle, not its pivot: (1700 + 1820) / 2 =
    // 1760. The transform's position above is the pivot, at 1820.
    EXPECT_EQ(widgetScreenPoint(*play), glm::vec2(540, 1760));
    EXPECT_FLOAT_EQ(play->getComponent<Image>()->fillAmount(), 0.25f);
    // The label stretched nowhere: a default 100x100 rectangle centred in the button.
    EXPECT_EQ(engine().find("Label")->getComponent<RectTransform>()->screenRect(), (Rect{{490, 1710}, {590, 1810}}));
    // The content does not set this field. A text that caught the pointer would lie in front of
    // the button it labels.
    EXPECT_FALSE(engine().find("Label")->getComponent<Text>()->raycastTarget);
}

} // namespace
