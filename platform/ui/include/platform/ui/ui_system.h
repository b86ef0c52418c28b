#pragma once
#include "platform/engine/handle.h"
#include "platform/engine/service.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/rect.h"
#include "platform/ui/rect_transform.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class Canvas;
class Engine;
class GameObject;
class Graphic;
class RectTransform;
class Transform;
class TriggerArea;
class WorldLabel;

/// The interface kind: lays out every canvas, routes the pointer to widgets and checks 2D
/// trigger areas, the same way headless and in a window. Frame hooks: before the updates it lays
/// out and routes the pointer (down, drags, up and click go to the top-most widget that accepts
/// it, see PointerHandler); after the late updates it lays out again and checks trigger areas;
/// at the end of the frame it lays out for drawing. A pass lays out again only the canvases whose
/// rectangles, groups, scroll values or screen size changed since they were last laid out: a
/// quiet canvas costs one comparison per widget, a world-space canvas carried by a moving parent
/// counts as quiet. A change to the object tree (see Engine::hierarchyVersion) lays out all.
class UiSystem : public Service {
public:
    explicit UiSystem(Engine& engine);
    ~UiSystem() override;

    void beforeUpdate() override;
    void lateUpdate() override;
    void endOfFrame() override;

    /// Pixels a press must travel before a scroll view above the pressed widget takes the gesture.
    float dragThreshold = 10.0f;

    /// Lays out every changed canvas now. O(widgets).
    void layout();
    /// Lays out the rectangles from rect's root canvas or world label down to rect; false when it
    /// is in neither. O(depth).
    bool layoutChain(RectTransform& rect);
    /// Lays out a world label's tree from its root rectangle (see WorldLabel); the frame passes
    /// never visit it. O(widgets of the label).
    void layoutLabel(RectTransform& root);
    /// Lays out the label's tree in the next pass (an enabled label's children are not active yet).
    void queueLabel(WorldLabel& label);
    /// The top-most graphic at p (screen pixels) that takes the pointer, or nullptr. O(graphics).
    Graphic* raycast(glm::vec2 p);
    /// Graphics of the active screen canvases, back to front. The pointers are valid until the
    /// interface changes; a stale list is rebuilt, without moving anything, when asked for.
    const std::vector<Graphic*>& drawList();
    /// Active root canvases, back to front.
    const std::vector<Canvas*>& canvases();

    // Kept by the interface components themselves.
    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);
    void addArea(TriggerArea& area);
    /// Unregisters an area and sends the exits of the overlaps it is in.
    void removeArea(TriggerArea& area);
    /// Something drawn appeared or disappeared: the draw list is rebuilt before it is next read.
    void markStale() { stale_ = true; }
    /// Rectangles placed since the engine started, by passes, chains and labels: a pass that
    /// found nothing changed adds none.
    std::uint64_t placements() const { return placements_; }

private:
    struct Frame;
    struct Tree;
    struct Pair {
        HandleId a, b; // a before b, by index then generation
        friend bool operator==(const Pair&, const Pair&) = default;
    };
    struct AreaBox {
        Rect box;
        HandleId id;
        const GameObject* object;
    };
    void pass(bool place);
    bool reordered() const;
    bool changed(const Tree& tree) const;
    void layOut(Tree& tree, bool place);
    void walk(Tree& tree, Transform& parent, const Frame& frame, bool place);
    void record(Tree& tree, RectTransform& rect, bool worldRoot);
    static RectTransform::Inputs inputsOf(const RectTransform& rect, bool worldRoot);
    void gatherDrawList();
    Frame placeRoot(Canvas& canvas, RectTransform& rect, bool place);
    Frame placeLabelRoot(RectTransform& rect);
    Frame placeChild(RectTransform& rect, const Frame& parent, bool place);
    void store(RectTransform& rect, Frame& f, const Rect& screen);
    enum class Chain { None, Canvas, Label };
    Chain frameOf(RectTransform& rect, Frame& out);
    void collectRoots();
    void routePointer();
    GameObject* handlerObject(Graphic* hit, bool forDrag) const;
    template <class F>
    void sendTo(GameObject* object, const char* callback, bool dragOnly, F&& call);
    void checkAreas();
    void sendTrigger(HandleId self, HandleId other, bool enter);
    static bool pairLess(const Pair& x, const Pair& y);

    Engine& engine_;
    std::vector<Ref<Canvas>> canvasRefs_;
    std::vector<Canvas*> roots_;
    std::vector<Graphic*> drawList_;
    std::vector<Tree> trees_;        ///< one per root canvas with an active rectangle, in roots_ order
    std::vector<Tree> labelScratch_; ///< one tree, reused by layoutLabel
    std::vector<Ref<WorldLabel>> queuedLabels_;
    std::vector<int> rootOrders_; ///< the roots' sorting orders when they were collected
    bool stale_ = true;
    std::uint64_t hierarchySeen_ = 0;
    std::uint64_t passes_ = 0; ///< counts the passes that collected the trees anew
    std::uint64_t placements_ = 0;

    Ref<GameObject> press_, drag_;
    bool handedOver_ = false;
    glm::vec2 pressAt_{0.0f}, lastAt_{0.0f};

    std::vector<Ref<TriggerArea>> areas_;
    std::vector<AreaBox> boxes_;
    std::vector<Pair> pairs_, found_, exits_, enters_;
};

/// The current engine's interface kind.
UiSystem& ui();

} // namespace engine
