// The interface as the renderer receives it: fills, text layout, fading, scroll-view cuts and
// world-space badges, read by the frame builder with a glyph source of fixed-width letters.
#include "platform/camera.h"
#include "platform/render/frame_builder.h"
#include "platform/render/text_layout.h"
#include "tests/platform/ui/ui_fixture.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace engine;

namespace {

// Every letter is 0.6 of the size wide with ink from 0.05 to 0.55 across and 0.7 above the
// baseline; lines are 1.2 apart with the baseline 0.8 down. A letter's atlas corner names it.
class FixedGlyphs final : public GlyphSource {
public:
    FontMetrics metrics(int px) override { return {0.8f * px, 1.2f * px}; }
    const Glyph* glyph(char32_t letter, int px) override {
        if (letter == U'\x01') return nullptr; // a letter the font cannot draw
        last = Glyph{{0.05f * px, -0.7f * px},
                     letter == U' ' ? glm::vec2(0.0f) : glm::vec2(0.5f, 0.7f) * static_cast<float>(px),
                     {static_cast<float>(letter), static_cast<float>(px)},
                     {static_cast<float>(letter) + 0.5f, static_cast<float>(px)},
                     0.6f * px};
        return &last;
    }
    float kerning(char32_t, char32_t, int) override { return 0.0f; }
    glm::vec2 solidUv() const override { return {-1.0f, -1.0f}; }
    std::uint64_t generation() const override { return 1; }
    Glyph last;
};

struct Box {
    glm::vec2 min{std::numeric_limits<float>::max()}, max{std::numeric_limits<float>::lowest()};
    void add(glm::vec2 p) { min = glm::min(min, p), max = glm::max(max, p); }
};

template <class V>
float areaOf(const std::vector<V>& t) {
    float area = 0.0f;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        glm::vec2 a(t[i].position), b(t[i + 1].position), c(t[i + 2].position);
        area += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
    }
    return area;
}

Box boxOf(const std::vector<UiVertex>& t) {
    Box box;
    for (const UiVertex& v : t) box.add(v.position);
    return box;
}

// The ink of each letter quad, in the order they were laid, with the letter it shows.
struct Letter {
    char32_t letter;
    Box box;
};
std::vector<Letter> lettersOf(const std::vector<UiVertex>& t) {
    std::vector<Letter> out;
    for (std::size_t i = 0; i + 5 < t.size(); i += 6) {
        if (t[i].uv.x < 0.0f) continue; // a plain rectangle
        Letter l{static_cast<char32_t>(std::min({t[i].uv.x, t[i + 1].uv.x, t[i + 2].uv.x})), {}};
        for (std::size_t k = i; k < i + 6; ++k) l.box.add(t[k].position);
        out.push_back(l);
    }
    return out;
}

class InterfaceTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        builder.setGlyphSource(&glyphs);
        root = canvas();
    }
    // A widget with its top-left corner at `at` on the 1080x1920 canvas (one unit a pixel).
    GameObject* widget(const std::string& name, glm::vec2 at, glm::vec2 size, GameObject* parent = nullptr) {
        return &rect(parent ? parent : root, name, {0, 0}, {0, 0}, {0, 0}, size, at)->gameObject();
    }
    Image* image(glm::vec2 at, glm::vec2 size, GameObject* parent = nullptr) {
        return widget("Image", at, size, parent)->addComponent<Image>();
    }
    Text* text(const std::string& s, glm::vec2 at, glm::vec2 size, TextAlignment alignment, bool wrap = true) {
        Text* t = widget("Text", at, size)->addComponent<Text>();
        t->text = s;
        t->fontSize = 10.0f;
        t->alignment = alignment;
        t->wrap = wrap;
        return t;
    }
    const RenderFrame& build() {
        ui().layout();
        builder.build(engine(), {1080, 1920}, frame);
        return frame;
    }
    FixedGlyphs glyphs;
    FrameBuilder builder;
    RenderFrame frame;
    GameObject* root = nullptr;
};

TEST_F(InterfaceTest, ImagesAreCutDownToTheirFill) {
    const Rect r{{100, 200}, {500, 400}}; // 400 x 200, centre (300, 300)
    struct Case {
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        Rect covered; // the bounding box of what is drawn
        float area;
    };
    const Case cases[] = {
        {FillMethod::None, 0, true, 0.3f, r, 80000},
        {FillMethod::Horizontal, 0, true, 0.25f, {{100, 200}, {200, 400}}, 20000},
        {FillMethod::Horizontal, 1, true, 0.25f, {{400, 200}, {500, 400}}, 20000},
        {FillMethod::Vertical, 0, true, 0.5f, {{100, 300}, {500, 400}}, 40000},    // from the bottom
        {FillMethod::Vertical, 1, true, 0.5f, {{100, 200}, {500, 300}}, 40000},    // from the top
        {FillMethod::Radial360, 2, true, 0.25f, {{300, 200}, {500, 300}}, 20000},  // top, towards the right
        {FillMethod::Radial360, 0, false, 0.25f, {{300, 300}, {500, 400}}, 20000}, // bottom, towards the
                                                                                   // right
        {FillMethod::Radial360, 3, true, 0.5f, {{100, 200}, {500, 300}}, 40000},   // left over the top
        {FillMethod::Radial360, 1, true, 0.125f, {{300, 300}, {500, 400}}, 10000}, // right, one eighth of a
                                                                                   // turn
        {FillMethod::Radial360, 0, true, 1.0f, r, 80000},
    };
    Image* img = image(r.min, r.size());
    for (const Case& c : cases) {
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillClockwise = c.clockwise;
        img->setFillAmount(c.amount);
        const RenderFrame& f = build();
        SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.method) << " origin " << c.origin
                                        << " amount " << c.amount);
        EXPECT_NEAR(areaOf(f.uiTriangles), c.area, 1.0f);
        Box box = boxOf(f.uiTriangles);
        EXPECT_NEAR(box.min.x, c.covered.min.x, 0.01f);
        EXPECT_NEAR(box.min.y, c.covered.min.y, 0.01f);
        EXPECT_NEAR(box.max.x, c.covered.max.x, 0.01f);
        EXPECT_NEAR(box.max.y, c.covered.max.y, 0.01f);
    }
    img->fillMethod = FillMethod::Radial360;
    img->setFillAmount(0.0f);
    EXPECT_TRUE(build().uiTriangles.empty()) << "an empty fill draws nothing";
}

TEST_F(InterfaceTest, TextIsAlignedInItsRectangle) {
    // Two lines of three letters at 10 pixels: each line 18 across, the block 24 high.
    const Rect r{{100, 100}, {300, 200}};
    struct Case {
        TextAlignment alignment;
        float lineLeft, blockTop;
    };
    const Case cases[] = {
        {TextAlignment::UpperLeft, 100, 100},   {TextAlignment::UpperCenter, 191, 100},
        {TextAlignment::MiddleRight, 282, 138}, {TextAlignment::MiddleCenter, 191, 138},
        {TextAlignment::LowerLeft, 100, 176},   {TextAlignment::LowerRight, 282, 176},
    };
    Text* t = text("ABC\nDEF", r.min, r.size(), TextAlignment::UpperLeft);
    for (const Case& c : cases) {
        t->alignment = c.alignment;
        std::vector<Letter> letters = lettersOf(build().uiTriangles);
        SCOPED_TRACE(static_cast<int>(c.alignment));
        ASSERT_EQ(letters.size(), 6u);
        EXPECT_EQ(letters[0].letter, U'A');
        EXPECT_EQ(letters[5].letter, U'F');
        EXPECT_NEAR(letters[0].box.min.x, c.lineLeft + 0.5f, 1e-3f);
        EXPECT_NEAR(letters[0].box.min.y, c.blockTop + 1.0f, 1e-3f);
        EXPECT_NEAR(letters[5].box.max.x, c.lineLeft + 12.0f + 5.5f, 1e-3f);
        EXPECT_NEAR(letters[5].box.max.y, c.blockTop + 12.0f + 8.0f, 1e-3f);
    }
}

// The interface pass skips quiet canvases; a label's new text and a widget's new size must still
// reach the frame after frames in which nothing changed.
TEST_F(InterfaceTest, ANewTextOrSizeAfterQuietFramesIsDrawn) {
    Text* t = text("AB", {100, 100}, {200, 100}, TextAlignment::UpperLeft);
    frames(3);
    ASSERT_EQ(lettersOf(build().uiTriangles).size(), 2u);
    t->text = "XYZ";
    frames(1);
    std::vector<Letter> letters = lettersOf(build().uiTriangles);
    ASSERT_EQ(letters.size(), 3u);
    EXPECT_EQ(letters[0].letter, U'X');
    frames(2);
    t->rectTransform().setSizeDelta({12, 100}); // two letters to a line now
    frames(1);
    letters = lettersOf(build().uiTriangles);
    ASSERT_EQ(letters.size(), 3u);
    EXPECT_GT(letters[2].box.min.y, letters[0].box.max.y);
}

TEST_F(InterfaceTest, LinesBreakAtSpacesWithinTheWidthAndLongWordsBetweenLetters) {
    struct Case {
        const char* text;
        float width;
        bool wrap;
        std::vector<int> lineLengths; // letters drawn on each line, top down (spaces leave no quad)
    };
    const Case cases[] = {
        {"AAA BBB", 30, true, {3, 3}},     // 7 letters need 42
        {"AAA BBB", 42, true, {6}},        // exactly fits
        {"AAA BBB", 30, false, {6}},       // no wrapping: runs past the rectangle
        {"AAAAAAAA", 20, true, {3, 3, 2}}, // a word wider than the rectangle
        {"A\nBB\n\nC", 100, true, {1, 2, 0, 1}},
        {"A\x01"
         "B",
         100,
         true,
         {2}}, // a letter the font lacks takes no room
    };
    for (const Case& c : cases) {
        text(c.text, {0, 0}, {c.width, 500}, TextAlignment::UpperLeft, c.wrap);
        std::vector<Letter> letters = lettersOf(build().uiTriangles);
        SCOPED_TRACE(c.text);
        std::vector<int> counts;
        for (const Letter& l : letters) {
            int line = static_cast<int>(std::lround((l.box.min.y - 1.0f) / 12.0f));
            if (static_cast<int>(counts.size()) <= line) counts.resize(static_cast<std::size_t>(line) + 1, 0);
            ++counts[static_cast<std::size_t>(line)];
        }
        counts.resize(c.lineLengths.size(), 0);
        EXPECT_EQ(counts, c.lineLengths);
        for (const Letter& l : letters) {
            if (c.wrap) {
                EXPECT_LE(l.box.max.x, c.width) << "letter " << static_cast<int>(l.letter);
            }
        }
        engine().destroyImmediate(engine().find("Text"));
    }
}

TEST(TextLayoutTest, Utf8DecodesLettersAndReplacesBrokenBytes) {
    struct Case {
        const char* bytes;
        std::u32string letters;
    };
    const Case cases[] = {
        {"Az", U"Az"},
        {"\xc3\xa9\xe2\x82\xac\xf0\x9f\x95\xb7", U"\u00e9\u20ac\U0001F577"},
        {"a\xff"
         "b",
         U"a\uFFFDb"},
        {"\xc3", U"\uFFFD"},                     // cut short at the end
        {"\xc0\xaf", U"\uFFFD\uFFFD"},           // an overlong slash
        {"\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD"}, // a surrogate half
    };
    for (const Case& c : cases) {
        std::vector<char32_t> out;
        decodeUtf8(c.bytes, out);
        EXPECT_EQ(std::u32string(out.begin(), out.end()), c.letters) << c.bytes;
    }
}

TEST_F(InterfaceTest, EveryWidgetGoesIntoOneBatchInDrawingOrderFadedByItsGroups) {
    Image* back = image({0, 0}, {1080, 1920});
    back->color = {0.2f, 0.2f, 0.2f, 1.0f};
    GameObject* panel = widget("Panel", {100, 100}, {600, 600});
    panel->addComponent<CanvasGroup>()->setAlpha(0.5f);
    Image* inPanel = image({10, 10}, {50, 50}, panel);
    inPanel->color = {1, 0, 0, 0.8f};
    text("HI", {0, 0}, {100, 100}, TextAlignment::UpperLeft);
    image({0, 0}, {10, 10})->color = {1, 1, 1, 0}; // invisible: an input catcher
    glm::vec4 expected[] = {{0.2f, 0.2f, 0.2f, 1.0f}, {1, 0, 0, 0.4f}, {1, 1, 1, 1}, {1, 1, 1, 1}};

    const RenderFrame& f = build();
    EXPECT_FALSE(f.hasCamera);
    ASSERT_EQ(f.uiTriangles.size(), 4u * 6u) << "two images and two letters; the clear one is left out";
    for (std::size_t quad = 0; quad < 4; ++quad)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(f.uiTriangles[quad * 6].color[c], expected[quad][c], 1e-6f) << quad;

    builder.setGlyphSource(nullptr);
    EXPECT_EQ(build().uiTriangles.size(), 2u * 6u) << "without a font only the images are drawn";
}

TEST_F(InterfaceTest, WidgetsInAScrollViewAreCutToItsViewport) {
    GameObject* view = widget("View", {100, 100}, {200, 200});
    view->addComponent<ScrollRect>();
    GameObject* content = widget("Content", {0, 0}, {200, 600}, view);
    image({-50, 150}, {300, 100}, content); // sticks out left, right and below the view's bottom edge at 300
    image({0, 0}, {50, 50}, widget("Outside", {400, 400}, {10, 10}));

    const RenderFrame& f = build();
    std::vector<UiVertex> cut(f.uiTriangles.begin(), f.uiTriangles.end() - 6);
    Box box = boxOf(cut);
    EXPECT_NEAR(box.min.x, 100, 1e-3f);
    EXPECT_NEAR(box.max.x, 300, 1e-3f);
    EXPECT_NEAR(box.min.y, 250, 1e-3f);
    EXPECT_NEAR(box.max.y, 300, 1e-3f);
    EXPECT_NEAR(areaOf(cut), 200 * 50, 0.5f);
    EXPECT_NEAR(areaOf(std::vector<UiVertex>(f.uiTriangles.end() - 6, f.uiTriangles.end())), 2500, 0.5f)
        << "a widget outside any scroll view is whole";
}

TEST_F(InterfaceTest, AnImageThatClipsToItsFillShowsItsChildrenAsFarAsTheFill) {
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        Box shown;
    };
    // A 200 x 200 mask at (100, 100) over a child picture that covers it and sticks out by 50.
    for (const Case& c : {Case{FillMethod::Vertical, 1, 0.25f, {{100, 100}, {300, 150}}},
                          Case{FillMethod::Vertical, 0, 0.5f, {{100, 200}, {300, 300}}},
                          Case{FillMethod::Horizontal, 0, 0.75f, {{100, 100}, {250, 300}}}}) {
        SCOPED_TRACE(c.amount);
        GameObject* holder = widget("Mask", {100, 100}, {200, 200});
        Image* mask = holder->addComponent<Image>();
        mask->color.a = 0.0f; // the mask itself draws nothing
        mask->fillMethod = c.method;
        mask->fillOrigin = c.origin;
        mask->setFillAmount(c.amount);
        mask->clipChildrenToFill = true;
        image({-50, -50}, {300, 300}, holder);
        const RenderFrame& f = build();
        const Box box = boxOf(f.uiTriangles);
        EXPECT_NEAR(box.min.x, c.shown.min.x, 1e-3f);
        EXPECT_NEAR(box.min.y, c.shown.min.y, 1e-3f);
        EXPECT_NEAR(box.max.x, c.shown.max.x, 1e-3f);
        EXPECT_NEAR(box.max.y, c.shown.max.y, 1e-3f);
        mask->clipChildrenToFill = false;
        EXPECT_NEAR(areaOf(build().uiTriangles), 300 * 300, 0.5f) << "without the flag the child is whole";
        engine().destroyImmediate(holder);
    }
}

class WorldCanvasTest : public InterfaceTest {
protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        GameObject* eye = engine().createObject("Camera");
        eye->transform().setPosition({0, 2, 10});
        cam = eye->addComponent<Camera>();
    }
    // A 200 x 100 badge a hundredth of a unit per canvas unit, showing "07".
    GameObject* badge(glm::vec3 at, float yaw) {
        GameObject* o = engine().createObject("Badge");
        o->addComponent<Canvas>()->setRenderMode(CanvasRenderMode::WorldSpace);
        // Placed after the canvas is made: a new canvas is laid out for the screen at once.
        o->transform().setPosition(at);
        o->transform().setEulerAngles({0, yaw, 0});
        o->transform().setLocalScale(glm::vec3(0.01f));
        auto* r = o->getComponent<RectTransform>();
        r->setSizeDelta({200, 100});
        r->setPivot({0.5f, 0.5f});
        GameObject* label = &rect(o, "Number", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0})->gameObject();
        Text* t = label->addComponent<Text>();
        t->text = "07";
        t->fontSize = 60;
        return o;
    }
    // The same badge as a camera-facing label drawn a unit above its object.
    GameObject* label(glm::vec3 at, glm::vec3 turn) {
        GameObject* o = engine().createObject("Label");
        o->transform().setPosition(at);
        o->transform().setEulerAngles(turn);
        o->transform().setLocalScale(glm::vec3(0.01f));
        auto* l = o->addComponent<WorldLabel>();
        l->offset = {0, 1, 0};
        o->getComponent<RectTransform>()->setSizeDelta({200, 100});
        Text* t = rect(o, "Number", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0})->gameObject().addComponent<Text>();
        t->text = "07";
        t->fontSize = 60;
        l->relayout();
        return o;
    }
    Camera* cam = nullptr;
};

// However its object is turned, a label lies square to the view, upright and left to right, at
// the object's position plus its offset, and it shares the canvases' batch and depth order.
TEST_F(WorldCanvasTest, ALabelFacesTheCameraHoweverItsObjectIsTurned) {
    for (glm::vec3 turn : {glm::vec3(0), glm::vec3(0, 90, 0), glm::vec3(45, 180, 0), glm::vec3(20, -60, 30)}) {
        SCOPED_TRACE(turn.y);
        GameObject* l = label({0, 1, 0}, turn);
        const RenderFrame& f = build();
        ASSERT_EQ(f.worldUiTriangles.size(), 12u);
        const float depth = cam->transform().inverseTransformPoint(f.worldUiTriangles[0].position).z;
        for (const WorldUiVertex& v : f.worldUiTriangles) {
            EXPECT_NEAR(cam->transform().inverseTransformPoint(v.position).z, depth, 1e-4f) << "square to the view";
            EXPECT_LT(glm::distance(v.position, glm::vec3(0, 2, 0)), 0.6f);
        }
        auto screenAt = [&](std::size_t i) {
            return glm::vec2(cam->worldToScreenPoint(f.worldUiTriangles[i].position));
        };
        EXPECT_LT(screenAt(2).x, screenAt(6).x) << "0 is left of 7";
        EXPECT_LT(screenAt(0).y, screenAt(2).y) << "upright";
        EXPECT_LT(screenAt(0).x, screenAt(2).x) << "not mirrored";
        engine().destroyImmediate(l);
    }
    badge({0, 2, -20}, 180)->getComponentInChildren<Text>()->text = "1";
    label({0, 1, 0}, glm::vec3(0))->getComponentInChildren<Text>()->text = "2";
    const RenderFrame& f = build();
    ASSERT_EQ(f.worldUiTriangles.size(), 12u);
    EXPECT_EQ(static_cast<char32_t>(f.worldUiTriangles[0].uv.x), U'1') << "farthest first";
    EXPECT_EQ(static_cast<char32_t>(f.worldUiTriangles[6].uv.x), U'2');
}

// A label with a screen-height cap keeps its world size while that is drawn smaller than the
// cap, and nearer the camera shrinks so that it stays the cap's height on screen.
TEST_F(WorldCanvasTest, ACappedLabelNearTheCameraIsNoTallerOnScreenThanItsCap) {
    // The camera stands at z 10; each label's text is drawn 2 units up, on the camera's axis.
    auto drawnHeight = [&](float z, float cap) {
        GameObject* l = label({0, 1, z}, glm::vec3(0));
        l->getComponent<WorldLabel>()->maxScreenHeight = cap;
        const RenderFrame& f = build();
        float lo = std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::lowest();
        for (const WorldUiVertex& v : f.worldUiTriangles)
            lo = std::min(lo, v.position.y), hi = std::max(hi, v.position.y);
        engine().destroyImmediate(l);
        return hi - lo;
    };
    const float worldSize = drawnHeight(6.0f, 0.0f);
    ASSERT_GT(worldSize, 0.0f);
    EXPECT_FLOAT_EQ(drawnHeight(8.0f, 0.0f), worldSize) << "without a cap the size is the world's";
    EXPECT_NEAR(drawnHeight(-90.0f, 0.05f), worldSize, 1e-5f) << "far off, under the cap, it is left alone";
    const float at2 = drawnHeight(8.0f, 0.05f), at4 = drawnHeight(6.0f, 0.05f);
    EXPECT_LT(at4, worldSize * 0.5f) << "near the camera it shrinks";
    EXPECT_NEAR(at2 / 2.0f, at4 / 4.0f, 1e-4f) << "to the same height on screen at any nearer distance";
}

TEST_F(WorldCanvasTest, ABadgeReadsLeftToRightAndUprightFromEitherSide) {
    struct Case {
        const char* name;
        float yaw;
    };
    for (const Case& c : {Case{"forward axis turned to the camera", 180}, Case{"forward axis turned away", 0},
                          Case{"turned a little", 150}}) {
        GameObject* b = badge({0, 2, 0}, c.yaw);
        const RenderFrame& f = build();
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(f.uiTriangles.empty());
        ASSERT_EQ(f.worldUiTriangles.size(), 12u);
        auto screenBox = [&](std::size_t first) {
            Box box;
            for (std::size_t i = first; i < first + 6; ++i)
                box.add(glm::vec2(cam->worldToScreenPoint(f.worldUiTriangles[i].position)));
            return box;
        };
        EXPECT_EQ(static_cast<char32_t>(f.worldUiTriangles[0].uv.x), U'0');
        EXPECT_LT(screenBox(0).max.x, screenBox(6).min.x) << "0 is left of 7 as the camera sees it";
        // A letter quad starts at its top-left corner; its third corner is the bottom right.
        EXPECT_LT(cam->worldToScreenPoint(f.worldUiTriangles[0].position).y,
                  cam->worldToScreenPoint(f.worldUiTriangles[2].position).y)
            << "the top of a letter is higher on screen than its bottom";
        EXPECT_LT(cam->worldToScreenPoint(f.worldUiTriangles[0].position).x,
                  cam->worldToScreenPoint(f.worldUiTriangles[2].position).x)
            << "a letter is not mirrored";
        for (const WorldUiVertex& v : f.worldUiTriangles)
            EXPECT_LT(glm::distance(v.position, glm::vec3(0, 2, 0)), 0.6f);
        engine().destroyImmediate(b);
    }
}

TEST_F(WorldCanvasTest, BadgesAreSortedFarthestFirstAndThoseOutOfSightLeftOut) {
    badge({0, 2, -20}, 180)->getComponentInChildren<Text>()->text = "1";
    badge({0, 2, 0}, 180)->getComponentInChildren<Text>()->text = "2";
    badge({0, 2, 30}, 180)->getComponentInChildren<Text>()->text = "3"; // behind the camera
    badge({0, 2, -40}, 180)->setActive(false);
    const RenderFrame& f = build();
    ASSERT_EQ(f.worldUiTriangles.size(), 12u);
    EXPECT_EQ(static_cast<char32_t>(f.worldUiTriangles[0].uv.x), U'1');
    EXPECT_EQ(static_cast<char32_t>(f.worldUiTriangles[6].uv.x), U'2');
}

} // namespace

namespace {

// A full panel's backdrop hides the world's badges and canvases while it is drawn, and only then.
TEST_F(WorldCanvasTest, ABackdropHidesTheWorldsBadgesWhileItIsShown) {
    label({0, 1, 0}, glm::vec3(0));
    badge({0, 2, -20}, 180);
    GameObject* panel = widget("Panel", {0, 0}, {1080, 1920});
    panel->addComponent<Backdrop>()->color = {0, 0, 0, 0.6f};
    const RenderFrame& covered = build();
    EXPECT_TRUE(covered.worldUiTriangles.empty());
    EXPECT_EQ(covered.uiTriangles.size(), 6u) << "the backdrop itself is drawn";
    panel->setActive(false);
    EXPECT_EQ(build().worldUiTriangles.size(), 24u) << "both badges are back once the panel goes";
}

// An outlined text draws its letters eight more times in the outline colour, under the letters and
// ringed around them, faded with the text; without an outline colour only the letters are drawn.
TEST_F(InterfaceTest, AnOutlineRingsTheLettersUnderneathInItsColour) {
    Text* t = text("AB", {100, 100}, {200, 100}, TextAlignment::MiddleCenter);
    t->color = {1, 1, 1, 0.5f};
    ASSERT_EQ(build().uiTriangles.size(), 12u);
    const Box plain = boxOf(frame.uiTriangles);
    t->outline = {0, 0, 0.2f, 1};
    const std::vector<UiVertex>& drawn = build().uiTriangles;
    ASSERT_EQ(drawn.size(), 9 * 12u);
    for (std::size_t i = 0; i < 8 * 12; ++i) EXPECT_EQ(drawn[i].color, glm::vec4(0, 0, 0.2f, 0.5f));
    for (std::size_t i = 8 * 12; i < drawn.size(); ++i) EXPECT_EQ(drawn[i].color, glm::vec4(1, 1, 1, 0.5f));
    const Box ringed = boxOf(drawn);
    EXPECT_NEAR(plain.min.x - ringed.min.x, 3.0f, 1e-3f) << "three pixels at the least";
    EXPECT_NEAR(ringed.max.y - plain.max.y, 3.0f, 1e-3f);
    t->fontSize = 200;
    const Box large = boxOf(build().uiTriangles);
    t->outline.a = 0;
    EXPECT_NEAR(boxOf(build().uiTriangles).min.x - large.min.x, 4.0f, 1e-3f) << "four at the most";
}

} // namespace

namespace {

// The texts a frame drew, as a check of its picture reads them: each with its colours and the box
// of its letters on screen; a text a panel's backdrop covers is not among them, a badge is.
TEST_F(WorldCanvasTest, TheTextsDrawnAreListedWithTheirBoxesAndColours) {
    std::vector<DrawnText> drawn;
    builder.recordTexts(&drawn);
    Text* under = text("UNDER", {100, 100}, {300, 100}, TextAlignment::UpperLeft);
    label({0, 1, 0}, glm::vec3(0));
    build();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].text, "UNDER");
    EXPECT_FALSE(drawn[0].inWorld);
    EXPECT_NEAR(drawn[0].min.x, 100.5f, 1e-3f);
    EXPECT_NEAR(drawn[0].max.x, 100 + 4 * 6.0f + 5.5f, 1e-3f) << "to the ink of the fifth letter";
    EXPECT_EQ(drawn[1].text, "07");
    EXPECT_TRUE(drawn[1].inWorld);
    const glm::vec2 middle = (drawn[1].min + drawn[1].max) * 0.5f;
    EXPECT_NEAR(middle.x, glm::vec2(cam->worldToScreenPoint({0, 2, 0})).x, 2.0f) << "where the badge is seen";

    under->color = {1, 1, 0, 1};
    under->outline = {0, 0, 0, 1};
    widget("Panel", {0, 0}, {1080, 1920})->addComponent<Backdrop>();
    Text* over = text("OVER", {100, 300}, {300, 100}, TextAlignment::UpperLeft);
    build();
    ASSERT_EQ(drawn.size(), 1u) << "the text under the panel and the badges behind it are left out";
    EXPECT_EQ(drawn[0].text, "OVER");
    over->color = {1, 1, 0, 1};
    over->outline = {0, 0, 0.5f, 1};
    build();
    EXPECT_EQ(drawn[0].color, glm::vec4(1, 1, 0, 1));
    EXPECT_EQ(drawn[0].outline, glm::vec4(0, 0, 0.5f, 1));
    builder.recordTexts(nullptr);
    build();
    EXPECT_EQ(drawn.size(), 1u) << "no longer recorded";
}

} // namespace
