/*
 * Checks that the layout pass places only the rectangles a change affects and still ends with the
 * same result as a full layout. A fixture builds two canvases and collects their rectangles; a
 * test then makes one change, runs a frame and compares the growth of the pass's placement
 * counter, the resulting rectangles or the draw list with what is expected. Table-driven tests
 * build a new engine for each case, so the collected pointers have to be dropped together with the
 * old one.
 */
#include "tests/platform/ui/ui_fixture.h"

#include <algorithm>
#include <functional>

using namespace engine;

namespace {

// What a pass leaves on one rectangle, compared exactly: a pass that lays out only what changed
// must leave what a full layout leaves.
struct Placement {
    Rect screen;
    glm::vec2 size{0.0f}, anchoredPosition{0.0f};
    glm::vec3 local{0.0f};
    float alpha = 1.0f;
    bool interactable = true;
    // Floats are compared exactly through the defaulted operator, so a partial pass that differs
    // from the full one by a rounding step fails.
    friend bool operator==(const Placement&, const Placement&) = default;
};

// Two screen canvases. A: a panel holding a child (with a grandchild under a group) and a
// second child, and a scroll view with two items. B: a bar with one child, which no case touches
// except the screen resize.
class RelayoutTest : public UiTest {
protected:
    RectTransform *panel = nullptr, *child = nullptr, *grandchild = nullptr, *second = nullptr;
    RectTransform *content = nullptr, *barChild = nullptr;
    CanvasGroup* group = nullptr;
    ScrollRect* scroll = nullptr;
    Canvas* canvasA = nullptr;
    // Rectangles of both canvases, roots included: nine in A and three in B. The pointers belong
    // to the current engine, so the list has to be emptied whenever that engine is reset.
    std::vector<RectTransform*> all;

    // Appends to the list without clearing it, so it expects an empty list and a fresh engine.
    void build() {
        GameObject* a = canvas({1080, 1920});
        canvasA = a->getComponent<Canvas>();
        panel = rect(a, "Panel", {0, 0}, {0, 0}, {0, 0}, {400, 400}, {100, 200});
        // The width is the panel's 400 less 20, so the child covers 110 to 490 by 220 to 320 on
        // the screen. The grandchild is centred in it at 300,270.
        child = rect(&panel->gameObject(), "Child", {0, 0}, {1, 0}, {0, 0}, {-20, 100}, {10, 20});
        group = child->gameObject().addComponent<CanvasGroup>();
        grandchild = rect(&child->gameObject(), "Grandchild", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 40});
        grandchild->gameObject().addComponent<Image>();
        second = rect(&panel->gameObject(), "Second", {1, 1}, {1, 1}, {1, 1}, {50, 50});
        RectTransform* view = rect(a, "View", {0, 1}, {1, 1}, {0, 1}, {0, 600});
        scroll = view->gameObject().addComponent<ScrollRect>();
        content = rect(&view->gameObject(), "Content", {0, 0}, {1, 0}, {0.5f, 0}, {0, 1500});
        scroll->setContent(content);
        rect(&content->gameObject(), "Item1", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {800, 200}, {0, 100});
        rect(&content->gameObject(), "Item2", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {800, 200}, {0, 400});
        GameObject* b = canvas({1080, 1920}, 0, 1);
        RectTransform* bar = rect(b, "Bar", {0, 0}, {1, 0}, {0, 0}, {0, 120});
        barChild = rect(&bar->gameObject(), "BarChild", {0, 0}, {0, 1}, {0, 0}, {200, 0}, {20, 0});
        for (GameObject* root : {a, b}) gather(root->transform());
        // Lets the first layouts finish, so that placements counted later come from the change
        // under test alone.
        frames(3);
    }
    // Walks depth first with the parent before its children. Each object must have a
    // RectTransform, because placements() reads the entries without a null check.
    void gather(Transform& t) {
        all.push_back(rectOf(t.gameObject()));
        for (Transform* c : t.children()) gather(*c);
    }
    // Keeps the order of the list, so two snapshots of one world can be compared element by
    // element.
    std::vector<Placement> placements() const {
        std::vector<Placement> out;
        for (RectTransform* r : all)
            out.push_back({r->screenRect(), r->size(), r->anchoredPosition(), r->transform().localPosition(),
                           r->groupAlpha(), r->groupInteractable()});
        return out;
    }
};

TEST_F(RelayoutTest, AChangedFieldLaysOutOnlyItsSubtreeLikeAFullLayout) {
    struct Case {
        const char* what;
        std::function<void()> change;
        std::uint64_t placed; ///< rectangles the frame's passes place
    };
    // The expected count is the size of the changed subtree, the changed rectangle included.
    // Scrolling, for example, places the content and its two items, which makes 3.
    const Case cases[] = {
        {"panel resized",
         [this] {
             // Places the panel, child, grandchild and second: 4.
             panel->setSizeDelta({500, 300});
         },
         4},
        {"panel's pivot and grandchild's size both changed",
         [this] {
             // The grandchild lies inside the panel's subtree, so two changes in one frame must
             // still give 4 placements and not 5.
             grandchild->setSizeDelta({60, 10});
             panel->setPivot({0.5f, 0.5f});
         },
         4},
        {"leaf moved by its transform",
         [this] {
             // Written to the transform, past the RectTransform's own setters. The pass has to
             // notice it and keep the new position; putting the old one back would leave the
             // snapshot unchanged and fail the test.
             grandchild->transform().setLocalPosition({5, 6, 0});
         },
         1},
        {"child scaled by its transform",
         [this] {
             child->transform().setLocalScale({0.5f, 2, 1});
         },
         2},
        {"child's anchored position set",
         [this] {
             child->setAnchoredPosition({0, 0});
         },
         2},
        {"group faded and gated",
         [this] {
             // Nothing moves here, but the group's alpha and interactable state are part of what a
             // pass leaves on the child and grandchild, so both are placed again.
             group->setAlpha(0.25f);
             group->setInteractable(false);
         },
         2},
        {"content scrolled", [this] { scroll->setValue(0.25f); }, 3},
        {"canvas's reference resolution halved",
         [this] {
             // The scale of the whole canvas changes, so all nine rectangles of A are placed and
             // none of B.
             canvasA->setReferenceResolution({540, 960});
         },
         9},
        {"screen resized",
         [this] {
             // Both canvases depend on the screen, so this is the one case that reaches B: 9 + 3 =
             // 12.
             engine().input().setScreenSize({540, 1000});
         },
         12},
    };
    for (const Case& c : cases) {
        build();
        // Needed to show that the change had an effect; a pass that did nothing at all could
        // otherwise agree with the full layout below.
        const std::vector<Placement> before = placements();
        const std::uint64_t placedBefore = ui().placements();
        c.change();
        frames(1);
        EXPECT_EQ(ui().placements() - placedBefore, c.placed) << c.what;
        const std::vector<Placement> after = placements();
        EXPECT_NE(after, before) << c.what << ": the change shows";
        // Marking everything stale makes the next layout a full one. It is called directly,
        // without a frame, so nothing else can alter the rectangles between the two snapshots.
        ui().markStale();
        ui().layout();
        EXPECT_EQ(placements(), after) << c.what << ": a full layout gives the same";
        // The pointers die with the engine on the next line, and build() would append the new ones
        // after them.
        all.clear();
        engine_.reset(); // a fresh world for the next case
    }
}

// Text, fill amount and colour change how a widget looks but not its rectangle, and objects
// outside the canvases do not concern them. None of these may cause a placement.
TEST_F(RelayoutTest, ACanvasNothingTouchedIsNotVisited) {
    build();
    // A creature with a label, and the world changing around the interface.
    GameObject* creature = engine().createObject("Creature");
    GameObject* badge = engine().createObject("Badge", &creature->transform());
    badge->addComponent<WorldLabel>();
    rect(badge, "Number", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0})->gameObject().addComponent<Text>();
    Image* image = grandchild->getComponent<Image>();
    auto* label = second->gameObject().addComponent<Text>();
    // The new label and text cause layouts of their own; they have to be over before the counter
    // is read.
    frames(2);
    const std::uint64_t placedBefore = ui().placements();
    for (int i = 0; i < 6; ++i) {
        label->text = i % 2 ? "Owned" : "Buy 120";
        image->setFillAmount(0.1f * static_cast<float>(i));
        image->color = {1, 1, 1, 0.5f};
        creature->transform().setPosition({0, 0, -2.0f * static_cast<float>(i)});
        engine().createObject("Crumb");
        if (i == 3) creature->setActive(false); // an eaten creature takes its label with it
        frames(1);
    }
    EXPECT_EQ(ui().placements(), placedBefore);
    barChild->transform().setLocalPosition({30, 0, 0});
    frames(1);
    EXPECT_EQ(ui().placements() - placedBefore, 1u) << "only the moved rectangle";
    // Only x moves, from 20 to 30. The width stays 200 and the height is still the bar's 120.
    EXPECT_EQ(barChild->screenRect(), (Rect{{30, 0}, {230, 120}}));
}

// Appearing, going and changing parent change what a canvas holds and draws.
TEST_F(RelayoutTest, EnablingDisablingAndReparentingAreLaidOut) {
    struct Case {
        const char* what;
        std::function<void()> change;
        bool drawn;
        Rect expected; ///< the grandchild's rectangle when drawn
    };
    // Half of the grandchild's 40 units on each side of its centre at 300,270.
    const Rect resting{{280, 250}, {320, 290}};
    // In the reparenting case BarChild covers 20 to 220 by 0 to 120, so its centre is 120,60 and
    // the grandchild lands on 100 to 140 by 40 to 80.
    const Case cases[] = {
        {"deactivated", [this] { grandchild->gameObject().setActive(false); }, false, {}},
        {"resized while inactive, then activated",
         [this] {
             // The frames in between make passes run while the object is off, so the new size is
             // set when it is out of the layout. Once active it has to show 80 by 40 around the
             // same centre.
             grandchild->gameObject().setActive(false);
             frames(1);
             grandchild->setSizeDelta({80, 40});
             frames(1);
             grandchild->gameObject().setActive(true);
         },
         true,
         {{260, 250}, {340, 290}}},
        {"its image disabled", [this] { grandchild->getComponent<Image>()->setEnabled(false); }, false, {}},
        {"its image disabled and enabled again",
         [this] {
             // The frame before enabling lets a pass see the image gone; without it the two calls
             // could cancel out unnoticed.
             grandchild->getComponent<Image>()->setEnabled(false);
             frames(1);
             grandchild->getComponent<Image>()->setEnabled(true);
         },
         true, resting},
        {"the rectangle above it disabled", [this] { child->setEnabled(false); }, false, {}},
        {"moved under the other canvas's bar",
         [this] { grandchild->transform().setParent(&barChild->transform(), false); },
         true,
         {{100, 40}, {140, 80}}},
        {"moved out of every canvas", [this] { grandchild->transform().setParent(nullptr, false); }, false, {}},
    };
    for (const Case& c : cases) {
        build();
        // Stops the test if the starting layout is wrong, since the expected rectangles below are
        // worked out from it.
        ASSERT_EQ(grandchild->screenRect(), resting);
        c.change();
        frames(1);
        const std::vector<Graphic*>& list = ui().drawList();
        // A null graphic counts as not drawn, whatever the search finds.
        const bool drawn = std::find(list.begin(), list.end(), grandchild->graphic()) != list.end() &&
                           grandchild->graphic() != nullptr;
        EXPECT_EQ(drawn, c.drawn) << c.what;
        if (c.drawn) {
            EXPECT_EQ(grandchild->screenRect(), c.expected) << c.what;
        }
        all.clear();
        engine_.reset();
    }
}

// Another kind holds the transform's watch: the pass compares that rectangle instead.
TEST_F(UiTest, AWidgetWhoseTransformOthersWatchStillFollowsItsTransform) {
    struct Counter final : TransformWatcher {
        int changes = 0;
        void transformChanged(Transform&, bool) override { ++changes; }
    } other;
    GameObject* root = canvas();
    GameObject* o = engine().createObject("Watched", &root->transform());
    // Set before the RectTransform is added, so the widget finds the watcher's place already
    // taken.
    o->transform().setWatcher(&other);
    RectTransform* r = o->addComponent<RectTransform>();
    r->setSizeDelta({20, 20});
    frames(2);
    o->transform().setLocalPosition({200, 300, 0});
    frames(1);
    // 20 units centred on the transform's new position of 200,300.
    EXPECT_EQ(r->screenRect(), (Rect{{190, 290}, {210, 310}}));
    EXPECT_EQ(o->transform().watcher(), &other);
    EXPECT_GT(other.changes, 0);
    // The watcher is local to the test while the engine lives until the fixture is torn down, so
    // the transform must let go of it first.
    o->transform().setWatcher(nullptr);
}

} // namespace
