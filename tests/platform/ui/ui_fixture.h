/*
 * Supplies the shared ground for interface tests: helpers that build canvases, rectangles and
 * buttons in code, and helpers that queue a pointer event and run one frame so that it takes
 * effect. A second component records the pointer calls its object receives as text lines, which
 * tests compare with an expected list.
 */
#pragma once
#include "platform/ui.h"
#include "tests/support/engine_fixture.h"

/// An engine with one screen canvas, widgets made in code and the pointer driven frame by frame.
class UiTest : public EngineTest {
protected:
    /// A root canvas on a screen of that size.
    engine::GameObject* canvas(glm::ivec2 screen = {1080, 1920}, float match = 0.0f, int order = 0) {
        // The screen belongs to the engine and not to the canvas, so a later call with another
        // size also rescales the canvases made before.
        engine().input().setScreenSize(screen);
        engine::GameObject* o = engine().createObject("Canvas");
        auto* c = o->addComponent<engine::Canvas>();
        c->setMatchWidthOrHeight(match);
        c->setSortingOrder(order);
        return o;
    }
    /// A rectangle under parent.
    engine::RectTransform* rect(engine::GameObject* parent, const std::string& name, glm::vec2 anchorMin,
                                glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 sizeDelta, glm::vec2 at = {0, 0}) {
        engine::GameObject* o = engine().createObject(name, &parent->transform());
        auto* r = o->addComponent<engine::RectTransform>();
        r->setAnchorMin(anchorMin);
        r->setAnchorMax(anchorMax);
        r->setPivot(pivot);
        // Added to the span between the anchors: with equal anchors it is the size itself, with
        // anchors 0 and 1 it is the difference from the parent's size.
        r->setSizeDelta(sizeDelta);
        r->setAnchoredPosition(at);
        return r;
    }
    /// A button with an image, centred at `at` on the canvas (top-left anchored), counting clicks.
    engine::Button* button(engine::GameObject* parent, const std::string& name, glm::vec2 at, glm::vec2 size,
                           int* clicks = nullptr) {
        engine::RectTransform* r = rect(parent, name, {0, 0}, {0, 0}, {0.5f, 0.5f}, size, at);
        // The pointer hits graphics, so without an image the button could not be pressed.
        r->gameObject().addComponent<engine::Image>();
        auto* b = r->gameObject().addComponent<engine::Button>();
        // The counter is held by pointer and must outlive the button's last click.
        if (clicks) b->onClick.add([clicks] { ++*clicks; });
        return b;
    }
    engine::Rect screenRect(const std::string& name) {
        // Nothing is checked for null, so the name must belong to an existing object with a
        // RectTransform.
        return engine().findIncludingInactive(name)->getComponent<engine::RectTransform>()->screenRect();
    }
    void press(glm::vec2 at) {
        engine().input().queuePointerDown(at);
        frames(1);
    }
    void moveTo(glm::vec2 at) {
        engine().input().queuePointerMove(at);
        frames(1);
    }
    void release() {
        // Carries no position: the pointer goes up wherever it was last put down or moved to.
        engine().input().queuePointerUp();
        frames(1);
    }
    void tap(glm::vec2 at) {
        // Takes two frames, one for the press and one for the release, so a test can count on the
        // click having happened on return.
        press(at);
        release();
    }
};

/// Writes every pointer call it gets as one line ("down 10,20").
class PointerRecorder : public engine::Component, public engine::PointerHandler {
public:
    std::vector<std::string> calls;
    // Whether the recorder claims drags for itself; clear it to have takesDrag() refuse them.
    bool drags = true;
    void onPointerDown(const engine::PointerEvent& e) override { note("down", e.position); }
    void onDrag(const engine::PointerEvent& e) override { note("drag", e.position, e.delta); }
    void onPointerUp(const engine::PointerEvent& e) override { note("up", e.position); }
    void onPointerClick(const engine::PointerEvent& e) override { note("click", e.position); }
    bool takesDrag() const override { return drags; }

private:
    // Whole numbers print without decimals, so a drag gives "drag 150,480 by 46,-20". The "by"
    // part appears only when a delta is passed.
    void note(const char* what, glm::vec2 at, std::optional<glm::vec2> delta = std::nullopt) {
        std::string line = fmt::format("{} {},{}", what, at.x, at.y);
        if (delta) line += fmt::format(" by {},{}", delta->x, delta->y);
        calls.push_back(line);
    }
};
