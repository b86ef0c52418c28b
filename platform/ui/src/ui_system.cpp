#include "platform/ui/ui_system.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/trigger_area.h"
#include "platform/ui/world_label.h"

#include <algorithm>
#include <iterator>

namespace engine {

struct UiSystem::Frame {
    glm::vec2 size{0.0f};
    glm::vec2 pivot{0.0f};
    glm::vec2 screenPivot{0.0f};
    glm::vec2 screenScale{0.0f};
    float alpha = 1.0f;
    bool interactable = true;
    bool blocks = true;
    bool onScreen = false;
    Canvas* canvas = nullptr;
};

// A root canvas as last laid out: its rectangles in pass order and the graphics it draws on screen.
struct UiSystem::Tree {
    Canvas* canvas = nullptr;
    RectTransform* rect = nullptr;
    bool placed = false; ///< laid out by a placing pass since the trees were collected or its canvas changed
    bool fresh = false;  ///< laid out whole by the pass under way
    std::vector<RectTransform*> rects;
    std::vector<Graphic*> drawn;
};

namespace {
bool idLess(HandleId a, HandleId b) { return a.index != b.index ? a.index < b.index : a.generation < b.generation; }
} // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine) {}
UiSystem::~UiSystem() = default;

UiSystem& ui() { return current().service<UiSystem>(); }

// Frame hooks -----------------------------------------------------------------------------------

void UiSystem::beforeUpdate() {
    pass(true);
    routePointer();
}

void UiSystem::lateUpdate() {
    pass(true);
    checkAreas();
}

void UiSystem::endOfFrame() { pass(true); }

// Layout ----------------------------------------------------------------------------------------

void UiSystem::layout() { pass(true); }

const std::vector<Graphic*>& UiSystem::drawList() {
    if (stale_) pass(false);
    return drawList_;
}

const std::vector<Canvas*>& UiSystem::canvases() {
    if (stale_) pass(false);
    return roots_;
}

void UiSystem::addCanvas(Canvas& canvas) {
    canvasRefs_.push_back(&canvas);
    stale_ = true;
}

void UiSystem::removeCanvas(Canvas& canvas) {
    std::erase_if(canvasRefs_, [&](const Ref<Canvas>& r) { return r.get() == &canvas || !r; });
    stale_ = true;
}

void UiSystem::markDirty(RectTransform& rect) {
    rect.dirty_ = true;
    dirty_.push_back(&rect);
}

// Only rectangles inside a canvas are laid out by the passes; a world label's tree is its own.
void UiSystem::structureChanged(RectTransform& rect) {
    if (stale_) return;
    if (live(rect.canvas_) && rect.pass_ == passes_) {
        stale_ = true;
        return;
    }
    RectTransform* top = &rect;
    for (Transform* t = rect.transform().parent(); t; t = t->parent()) {
        RectTransform* above = rectOf(t->gameObject());
        if (!above) break;
        top = above;
    }
    if (top->getComponent<Canvas>()) stale_ = true;
}

void UiSystem::canvasChanged(Canvas& canvas, bool reordered) {
    if (reordered) stale_ = true;
    for (Tree& tree : trees_)
        if (tree.canvas == &canvas) tree.placed = false;
}

// A root canvas is one whose parent is no interface rectangle; equal sorting orders keep the
// order the canvases were enabled in.
void UiSystem::collectRoots() {
    std::erase_if(canvasRefs_, [](const Ref<Canvas>& r) { return !r; });
    roots_.clear();
    for (const Ref<Canvas>& ref : canvasRefs_) {
        Canvas* c = live(ref);
        GameObject& object = c->gameObject();
        if (!c->isActiveAndEnabled() || object.isDestroying()) continue;
        Transform* parent = object.transform().parent();
        if (parent && rectOf(parent->gameObject())) continue;
        roots_.push_back(c);
        for (std::size_t i = roots_.size() - 1; i > 0 && roots_[i - 1]->sortingOrder() > roots_[i]->sortingOrder(); --i)
            std::swap(roots_[i - 1], roots_[i]);
    }
    // The trees are reused, each by the canvas it held where it can be, so their lists keep their
    // room: a pass that collects anew allocates nothing, one after a canvas went included.
    std::size_t used = 0;
    for (Canvas* c : roots_) {
        if (RectTransform* rect = rectOf(c->gameObject()); rect && rect->isActiveAndEnabled()) {
            if (used == trees_.size()) trees_.emplace_back();
            const auto own = std::find_if(trees_.begin() + static_cast<std::ptrdiff_t>(used), trees_.end(),
                                          [c](const Tree& t) { return t.canvas == c; });
            if (own != trees_.end()) std::swap(*own, trees_[used]);
            Tree& tree = trees_[used++];
            tree.canvas = c;
            tree.rect = rect;
            tree.placed = false;
        }
    }
    trees_.erase(trees_.begin() + static_cast<std::ptrdiff_t>(used), trees_.end());
}

// The roots, rectangles and graphics stand while no interface object appears, goes or changes
// parent (every pointer kept here goes through one of those before it can dangle); then only the
// trees whose canvas changed and the listed rectangles are laid out again.
void UiSystem::pass(bool place) {
    if (!queuedLabels_.empty()) {
        for (const Ref<WorldLabel>& label : queuedLabels_)
            if (WorldLabel* l = live(label); l && l->isActiveAndEnabled()) l->relayout();
        queuedLabels_.clear();
    }
    const std::uint64_t reparents = engine_.reparentVersion();
    const glm::ivec2 screen = engine_.input().screenSize();
    if (stale_ || reparents != reparentsSeen_) {
        ++passes_;
        laying_ = true;
        unwatched_.clear();
        collectRoots();
        std::size_t rects = 0;
        for (Tree& tree : trees_) {
            layOut(tree, place);
            rects += tree.rects.size();
        }
        laying_ = false;
        gatherDrawList();
        clearDirty();
        // A rectangle is listed once a pass at most: room for all of them, so marking in play never grows the list.
        dirty_.reserve(rects);
        reparentsSeen_ = reparents;
        screenSeen_ = screen;
        stale_ = false;
        return;
    }
    if (!place) return;
    if (!unwatched_.empty()) pollUnwatched();
    if (screen != screenSeen_) {
        for (Tree& tree : trees_)
            if (tree.canvas->renderMode() == CanvasRenderMode::ScreenSpace) tree.placed = false;
        screenSeen_ = screen;
    }
    bool redrawn = false;
    laying_ = true;
    for (Tree& tree : trees_) {
        tree.fresh = !tree.placed;
        if (!tree.fresh) continue;
        layOut(tree, true);
        redrawn = true;
    }
    if (!dirty_.empty()) layOutDirty();
    laying_ = false;
    clearDirty();
    if (redrawn) gatherDrawList();
}

// A listed rectangle below another listed one is laid out with it. The parent of each one left is
// unchanged since the last pass, so placing the rectangle from the parent's last placement gives
// what a full layout would.
void UiSystem::layOutDirty() {
    for (std::size_t i = 0; i < dirty_.size(); ++i) {
        RectTransform* rect = live(dirty_[i]);
        if (!rect || !rect->isActiveAndEnabled() || rect->pass_ != passes_) continue;
        Canvas* canvas = live(rect->canvas_);
        if (!canvas) continue; // in no canvas (a world label's rectangle)
        auto tree = std::find_if(trees_.begin(), trees_.end(), [&](const Tree& t) { return t.canvas == canvas; });
        if (tree == trees_.end() || tree->fresh || dirtyAbove(*rect)) continue;
        if (rect == tree->rect) {
            layOut(*tree, true);
            tree->fresh = true;
            continue;
        }
        const Frame f = placeChild(*rect, frameBelow(*rectOf(rect->transform().parent()->gameObject())), true);
        walk(nullptr, rect->transform(), f, true);
    }
}

void UiSystem::clearDirty() {
    for (const Ref<RectTransform>& ref : dirty_)
        if (RectTransform* rect = live(ref)) rect->dirty_ = false;
    dirty_.clear();
}

bool UiSystem::dirtyAbove(const RectTransform& rect) const {
    for (Transform* t = rect.transform().parent(); t; t = t->parent()) {
        const RectTransform* above = rectOf(t->gameObject());
        if (!above) return false;
        if (above->dirty_) return true;
    }
    return false;
}

UiSystem::Frame UiSystem::frameBelow(const RectTransform& rect) {
    return Frame{.size = rect.size_,
                 .pivot = rect.pivot_,
                 .screenPivot = rect.screenPivot_,
                 .screenScale = rect.screenScale_,
                 .alpha = rect.alpha_,
                 .interactable = rect.interactable_,
                 .blocks = rect.blocks_,
                 .onScreen = rect.onScreen_,
                 .canvas = live(rect.canvas_)};
}

void UiSystem::layOut(Tree& tree, bool place) {
    Canvas& canvas = *tree.canvas;
    RectTransform& rect = *tree.rect;
    tree.rects.clear();
    tree.drawn.clear();
    Frame f = placeRoot(canvas, rect, place);
    record(tree, rect, canvas.renderMode() == CanvasRenderMode::WorldSpace);
    if (Graphic* g = live(rect.graphic_); g && g->isActiveAndEnabled() && f.onScreen) tree.drawn.push_back(g);
    walk(&tree, rect.transform(), f, place);
    tree.placed = place;
}

// A world-space root is placed by its own 3D transform, which no layout reads: it is not watched
// (it may be a creature's, whose transform the physics or the camera's sleepers watch).
void UiSystem::record(Tree& tree, RectTransform& rect, bool worldRoot) {
    tree.rects.push_back(&rect);
    if (!worldRoot) watch(rect);
}

void UiSystem::watch(RectTransform& rect) {
    if (rect.watched_) return;
    Transform& t = rect.transform();
    if (!t.watcher()) {
        t.setWatcher(&rect);
        rect.watched_ = true;
    } else {
        unwatched_.push_back(&rect);
    }
}

// Rectangles whose transform another kind watches are compared each pass instead.
void UiSystem::pollUnwatched() {
    for (const Ref<RectTransform>& ref : unwatched_) {
        RectTransform* rect = live(ref);
        if (!rect || rect->dirty_) continue;
        const Transform& t = rect->transform();
        if (glm::vec2(t.localPosition()) != rect->placedAt_ || t.localScale() != rect->placedScale_) markDirty(*rect);
    }
}

void UiSystem::gatherDrawList() {
    drawList_.clear();
    for (const Tree& tree : trees_) drawList_.insert(drawList_.end(), tree.drawn.begin(), tree.drawn.end());
}

void UiSystem::walk(Tree* tree, Transform& parent, const Frame& frame, bool place) {
    const std::vector<Transform*>& children = parent.children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        GameObject& object = children[i]->gameObject();
        if (!object.activeInHierarchy() || object.isDestroying()) continue;
        RectTransform* rect = rectOf(object);
        if (!rect || !rect->isActiveAndEnabled()) continue;
        Frame f = placeChild(*rect, frame, place);
        if (tree) {
            record(*tree, *rect, false);
            if (Graphic* g = live(rect->graphic_); g && g->isActiveAndEnabled() && f.onScreen) tree->drawn.push_back(g);
        }
        walk(tree, *children[i], f, place);
    }
}

UiSystem::Frame UiSystem::placeRoot(Canvas& canvas, RectTransform& rect, bool place) {
    Frame f;
    f.canvas = &canvas;
    Transform& t = rect.transform();
    Rect screen;
    if (canvas.renderMode() == CanvasRenderMode::ScreenSpace) {
        const glm::ivec2 screenSize = engine_.input().screenSize();
        const float s = canvas.scaleFactorFor(screenSize);
        canvas.scaleFactor_ = s;
        f.size = glm::max(glm::vec2(screenSize), glm::vec2(1.0f)) / s;
        f.screenScale = glm::vec2(s);
        f.onScreen = true;
        screen = {{0.0f, 0.0f}, f.size * s};
        if (place) {
            rect.anchorMin_ = rect.anchorMax_ = rect.pivot_ = glm::vec2(0.0f);
            rect.sizeDelta_ = f.size;
            rect.anchoredPosition_ = glm::vec2(0.0f);
            t.setLocalPosition({0.0f, 0.0f, t.localPosition().z});
            t.setLocalScale({s, s, 1.0f});
        }
    } else {
        canvas.scaleFactor_ = 1.0f;
        f.size = rect.sizeDelta_;
        f.pivot = rect.pivot_;
    }
    rect.placed_ = true;
    rect.placedAt_ = glm::vec2(t.localPosition());
    store(rect, f, screen);
    return f;
}

UiSystem::Frame UiSystem::placeChild(RectTransform& rect, const Frame& parent, bool place) {
    Frame f = parent;
    Transform& t = rect.transform();
    const glm::vec2 size = (rect.anchorMax_ - rect.anchorMin_) * parent.size + rect.sizeDelta_;
    const glm::vec2 parentMin = -parent.pivot * parent.size;
    const glm::vec2 anchorLow = parentMin + rect.anchorMin_ * parent.size;
    const glm::vec2 anchorHigh = parentMin + rect.anchorMax_ * parent.size;
    const glm::vec2 anchorPoint = anchorLow + (anchorHigh - anchorLow) * rect.pivot_;
    const glm::vec3 local = t.localPosition();
    glm::vec2 pivotAt = glm::vec2(local);
    if (place) {
        if (rect.placed_ && (rect.followTransform_ || glm::vec2(local) != rect.placedAt_))
            rect.anchoredPosition_ = glm::vec2(local) - anchorPoint;
        rect.followTransform_ = false;
        if (ScrollRect* scroller = live(rect.scroller_);
            scroller && scroller->isActiveAndEnabled() && t.parent() == &scroller->transform())
            rect.anchoredPosition_.y =
                scroller->contentPivotY(size, rect.pivot_, parent.size, parent.pivot) - anchorPoint.y;
        pivotAt = anchorPoint + rect.anchoredPosition_;
        if (pivotAt != glm::vec2(local)) t.setLocalPosition({pivotAt, local.z});
        rect.placed_ = true;
        rect.placedAt_ = pivotAt;
    }
    f.size = size;
    f.pivot = rect.pivot_;
    f.screenPivot = parent.screenPivot + parent.screenScale * pivotAt;
    f.screenScale = parent.screenScale * glm::vec2(t.localScale());
    Rect screen;
    if (f.onScreen) {
        const glm::vec2 a = f.screenPivot - f.screenScale * rect.pivot_ * size;
        const glm::vec2 b = f.screenPivot + f.screenScale * (glm::vec2(1.0f) - rect.pivot_) * size;
        screen = {glm::min(a, b), glm::max(a, b)};
    }
    store(rect, f, screen);
    return f;
}

// Keeps what a pass computed for one rectangle, applying its CanvasGroup to the frame first.
void UiSystem::store(RectTransform& rect, Frame& f, const Rect& screen) {
    if (CanvasGroup* group = live(rect.group_); group && group->isActiveAndEnabled()) {
        f.alpha *= std::clamp(group->alpha(), 0.0f, 1.0f);
        f.interactable = f.interactable && group->interactable();
        f.blocks = f.blocks && group->blocksRaycasts();
    }
    rect.size_ = f.size;
    rect.screenScale_ = f.screenScale;
    rect.screenPivot_ = f.screenPivot;
    rect.screenRect_ = screen;
    rect.alpha_ = f.alpha;
    rect.interactable_ = f.interactable;
    rect.blocks_ = f.blocks;
    rect.onScreen_ = f.onScreen;
    rect.laidOut_ = true;
    rect.pass_ = passes_;
    rect.placedScale_ = rect.transform().localScale();
    ++placements_;
    if (live(rect.canvas_) != f.canvas) rect.canvas_ = f.canvas;
}

// The chain may sit in a canvas no pass lays out; the next pass collects the trees anew, so what
// it stored there counts only until then. A label's chain needs no pass: no pass visits labels.
bool UiSystem::layoutChain(RectTransform& rect) {
    Frame f;
    const bool wasLaying = laying_;
    laying_ = true;
    const Chain chain = frameOf(rect, f);
    laying_ = wasLaying;
    if (chain != Chain::Label) stale_ = true;
    return chain != Chain::None;
}

void UiSystem::layoutLabel(RectTransform& root) {
    const bool wasLaying = laying_;
    laying_ = true;
    const Frame f = placeLabelRoot(root);
    walk(nullptr, root.transform(), f, true);
    laying_ = wasLaying;
}

void UiSystem::queueLabel(WorldLabel& label) { queuedLabels_.push_back(&label); }

// Walks up to the root canvas or label, then places each rectangle on the way back down.
UiSystem::Chain UiSystem::frameOf(RectTransform& rect, Frame& out) {
    Transform* parent = rect.transform().parent();
    if (RectTransform* above = parent ? rectOf(parent->gameObject()) : nullptr) {
        Frame pf;
        const Chain chain = frameOf(*above, pf);
        if (chain != Chain::None) out = placeChild(rect, pf, true);
        return chain;
    }
    if (Canvas* canvas = rect.getComponent<Canvas>()) {
        out = placeRoot(*canvas, rect, true);
        return Chain::Canvas;
    }
    if (rect.getComponent<WorldLabel>()) {
        out = placeLabelRoot(rect);
        return Chain::Label;
    }
    return Chain::None;
}

// A label is placed in the scene by its own transform, like a world-space canvas.
UiSystem::Frame UiSystem::placeLabelRoot(RectTransform& rect) {
    Frame f;
    f.size = rect.sizeDelta_;
    f.pivot = rect.pivot_;
    rect.placed_ = true;
    rect.placedAt_ = glm::vec2(rect.transform().localPosition());
    store(rect, f, Rect{});
    return f;
}

// Pointer ---------------------------------------------------------------------------------------

Graphic* UiSystem::raycast(glm::vec2 p) {
    const std::vector<Graphic*>& list = drawList();
    for (std::size_t i = list.size(); i-- > 0;) {
        Graphic* g = list[i];
        if (!g->raycastTarget) continue;
        const RectTransform& rect = g->rectTransform();
        if (rect.onScreen_ && rect.blocks_ && rect.screenRect_.contains(p)) return g;
    }
    return nullptr;
}

// The first object from the hit widget upwards, within its interface tree, with an enabled
// handler (one that takes drags, when asked for the drag target).
GameObject* UiSystem::handlerObject(Graphic* hit, bool forDrag) const {
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
        GameObject& object = t->gameObject();
        if (!rectOf(object)) break;
        for (const auto& c : object.components())
            if (c->isActiveAndEnabled() && !c->isDestroying())
                if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && (!forDrag || h->takesDrag())) return &object;
    }
    return nullptr;
}

template <class F>
void UiSystem::sendTo(GameObject* object, const char* callback, bool dragOnly, F&& call) {
    if (!object) return;
    const auto& components = object->components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!c->isActiveAndEnabled() || c->isDestroying()) continue;
        auto* h = dynamic_cast<PointerHandler*>(c);
        if (h && (!dragOnly || h->takesDrag())) guardedCall(c, callback, [&] { call(*h); });
    }
}

void UiSystem::routePointer() {
    const Input& in = engine_.input();
    const glm::vec2 at = in.pointerPosition();
    if (in.pointerDown()) {
        Graphic* hit = raycast(at);
        press_ = handlerObject(hit, false);
        drag_ = handlerObject(hit, true);
        handedOver_ = false;
        pressAt_ = lastAt_ = at;
        const PointerEvent e{at, {0.0f, 0.0f}, at};
        sendTo(press_.get(), "onPointerDown", false, [&](PointerHandler& h) { h.onPointerDown(e); });
    } else if (in.pointerHeld() && at != lastAt_) {
        PointerEvent e{at, at - lastAt_, pressAt_};
        GameObject* press = press_.get();
        GameObject* drag = drag_.get();
        if (drag && drag == press) {
            sendTo(drag, "onDrag", true, [&](PointerHandler& h) { h.onDrag(e); });
        } else if (drag) {
            if (!handedOver_ && glm::distance(at, pressAt_) >= dragThreshold) {
                handedOver_ = true;
                sendTo(press, "onPointerUp", false, [&](PointerHandler& h) { h.onPointerUp(e); });
                e.delta = at - pressAt_; // the drag starts where the press did
            }
            if (handedOver_) sendTo(drag, "onDrag", true, [&](PointerHandler& h) { h.onDrag(e); });
        }
        lastAt_ = at;
    }
    if (in.pointerUp()) {
        const PointerEvent e{at, at - lastAt_, pressAt_};
        if (handedOver_) {
            sendTo(drag_.get(), "onPointerUp", true, [&](PointerHandler& h) { h.onPointerUp(e); });
        } else if (GameObject* press = press_.get()) {
            sendTo(press, "onPointerUp", false, [&](PointerHandler& h) { h.onPointerUp(e); });
            if (press_.get() == press && handlerObject(raycast(at), false) == press)
                sendTo(press, "onPointerClick", false, [&](PointerHandler& h) { h.onPointerClick(e); });
        }
        press_ = nullptr;
        drag_ = nullptr;
        handedOver_ = false;
    }
}

// Trigger areas ---------------------------------------------------------------------------------

bool UiSystem::pairLess(const Pair& x, const Pair& y) {
    if (x.a != y.a) return idLess(x.a, y.a);
    return idLess(x.b, y.b);
}

void UiSystem::addArea(TriggerArea& area) { areas_.push_back(&area); }

std::ptrdiff_t UiSystem::madeIndex(HandleId area) const {
    return std::find_if(areas_.begin(), areas_.end(), [area](const Ref<TriggerArea>& r) { return r.id() == area; }) -
           areas_.begin();
}

UiSystem::Pair UiSystem::inMadeOrder(const Pair& p) const {
    return madeIndex(p.a) <= madeIndex(p.b) ? p : Pair{p.b, p.a};
}

void UiSystem::removeArea(TriggerArea& area) {
    const HandleId id = area.id();
    // Collected first, in the order the areas were made: the exits may run code that changes the pairs.
    std::vector<Pair> leaving;
    for (const Pair& p : pairs_)
        if (p.a == id || p.b == id) leaving.push_back(inMadeOrder(p));
    std::erase_if(areas_, [&](const Ref<TriggerArea>& r) { return r.get() == &area || !r; });
    std::erase_if(pairs_, [&](const Pair& p) { return p.a == id || p.b == id; });
    for (const Pair& p : leaving) {
        sendTrigger(p.a, p.b, false);
        sendTrigger(p.b, p.a, false);
    }
}

// Sort and sweep on x: the areas are kept in the order of their left edges, which changes little
// from frame to frame, so the insertion sort is close to linear.
void UiSystem::checkAreas() {
    std::erase_if(areas_, [](const Ref<TriggerArea>& r) { return !r; });
    boxes_.clear();
    for (const Ref<TriggerArea>& ref : areas_) {
        TriggerArea* area = live(ref);
        RectTransform* rect = rectOf(area->gameObject());
        if (!area->isActiveAndEnabled() || !rect || !rect->onScreen_ || rect->pass_ != passes_) continue;
        boxes_.push_back({area->screenBox(), area->id(), &area->gameObject()});
        for (std::size_t i = boxes_.size() - 1; i > 0 && boxes_[i - 1].box.min.x > boxes_[i].box.min.x; --i)
            std::swap(boxes_[i - 1], boxes_[i]);
    }
    found_.clear();
    for (std::size_t i = 0; i < boxes_.size(); ++i)
        for (std::size_t j = i + 1; j < boxes_.size() && boxes_[j].box.min.x < boxes_[i].box.max.x; ++j)
            if (boxes_[i].object != boxes_[j].object && boxes_[i].box.overlaps(boxes_[j].box)) {
                HandleId a = boxes_[i].id, b = boxes_[j].id;
                if (idLess(b, a)) std::swap(a, b);
                found_.push_back({a, b});
            }
    std::sort(found_.begin(), found_.end(), pairLess);
    exits_.clear();
    enters_.clear();
    std::set_difference(pairs_.begin(), pairs_.end(), found_.begin(), found_.end(), std::back_inserter(exits_),
                        pairLess);
    std::set_difference(found_.begin(), found_.end(), pairs_.begin(), pairs_.end(), std::back_inserter(enters_),
                        pairLess);
    // pairs_ holds the overlaps whose enters were sent, so removeArea never sends an unmatched exit.
    std::erase_if(pairs_, [&](const Pair& p) { return std::binary_search(exits_.begin(), exits_.end(), p, pairLess); });
    // Sent in the order the areas were made, so what a frame reports never hangs on handle slots.
    auto madeFirst = [this](const Pair& x, const Pair& y) {
        const Pair xm = inMadeOrder(x), ym = inMadeOrder(y);
        auto xa = madeIndex(xm.a), ya = madeIndex(ym.a);
        return xa != ya ? xa < ya : madeIndex(xm.b) < madeIndex(ym.b);
    };
    std::sort(exits_.begin(), exits_.end(), madeFirst);
    std::sort(enters_.begin(), enters_.end(), madeFirst);
    // Within a pair too, the area made first hears first.
    for (const Pair& p : exits_) {
        const Pair first = inMadeOrder(p);
        sendTrigger(first.a, first.b, false);
        sendTrigger(first.b, first.a, false);
    }
    for (const Pair& p : enters_) {
        auto* a = dynamic_cast<TriggerArea*>(resolveComponent(p.a));
        auto* b = dynamic_cast<TriggerArea*>(resolveComponent(p.b));
        if (!a || !b || !a->isActiveAndEnabled() || !b->isActiveAndEnabled()) continue; // switched off meanwhile
        pairs_.insert(std::lower_bound(pairs_.begin(), pairs_.end(), p, pairLess), p);
        const Pair first = inMadeOrder(p);
        sendTrigger(first.a, first.b, true);
        if (std::binary_search(pairs_.begin(), pairs_.end(), p, pairLess)) sendTrigger(first.b, first.a, true);
    }
}

void UiSystem::sendTrigger(HandleId self, HandleId other, bool enter) {
    auto* me = dynamic_cast<TriggerArea*>(resolveComponent(self));
    auto* them = dynamic_cast<TriggerArea*>(resolveComponent(other));
    if (!me || !them) return;
    GameObject& object = me->gameObject();
    if (object.isDestroying()) return;
    const auto& components = object.components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (enter && !(me->isActiveAndEnabled() && them->isActiveAndEnabled())) return; // exited meanwhile
        if (!c->isActiveAndEnabled() || c->isDestroying()) continue;
        if (enter) guardedCall(c, "onTriggerEnter2D", [&] { c->onTriggerEnter2D(*them); });
        else guardedCall(c, "onTriggerExit2D", [&] { c->onTriggerExit2D(*them); });
    }
}

} // namespace engine
