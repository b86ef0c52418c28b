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
/// at the end of the frame it lays out for drawing. A pass lays out only what changed since the
/// one before: the setters of rectangles, groups, scroll views and canvases (and a widget's
/// transform moving or scaling) put the rectangle on a dirty list, and the pass places each
/// listed rectangle and what lies below it from its parent's last placement, which is what a
/// full layout would give. A canvas nothing touched is not visited; a world-space canvas carried
/// by a moving parent counts as untouched. A new screen size lays out the screen canvases; a
/// rectangle, graphic or canvas appearing or going inside a canvas, or any re-parenting (see
/// Engine::reparentVersion), lays out all.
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
    /// A layout input of rect changed: the next pass lays out rect and what lies below it. O(1).
    void markDirty(RectTransform& rect);
    /// rect, or the graphic on it, appeared or went: when that is inside a canvas (not a world
    /// label) every canvas is collected and laid out again. O(depth).
    void structureChanged(RectTransform& rect);
    /// A setting of canvas changed: the next pass lays out its whole tree (a new sorting order
    /// sorts the canvases again). O(canvases).
    void canvasChanged(Canvas& canvas, bool reordered);
    /// True while a pass places rectangles (their transforms' changes are its own).
    bool laying() const { return laying_; }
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
    void layOut(Tree& tree, bool place);
    /// Lays out again the listed rectangles' subtrees in trees a full layout did not just cover.
    void layOutDirty();
    void clearDirty();
    bool dirtyAbove(const RectTransform& rect) const;
    /// The placement rect handed to its children in the last pass.
    static Frame frameBelow(const RectTransform& rect);
    /// tree null: places without recording (the tree's lists stand).
    void walk(Tree* tree, Transform& parent, const Frame& frame, bool place);
    void record(Tree& tree, RectTransform& rect, bool worldRoot);
    void watch(RectTransform& rect);
    void pollUnwatched();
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
    std::ptrdiff_t madeIndex(HandleId area) const; ///< place among the live areas in the order they were made
    Pair inMadeOrder(const Pair& p) const;         ///< the pair with the area made first as a

    Engine& engine_;
    std::vector<Ref<Canvas>> canvasRefs_;
    std::vector<Canvas*> roots_;
    std::vector<Graphic*> drawList_;
    std::vector<Tree> trees_; ///< one per root canvas with an active rectangle, in roots_ order
    std::vector<Ref<WorldLabel>> queuedLabels_;
    std::vector<Ref<RectTransform>> dirty_;     ///< marked since the last pass, in marking order
    std::vector<Ref<RectTransform>> unwatched_; ///< in a canvas, but their transforms watched by others
    bool stale_ = true;
    bool laying_ = false;
    std::uint64_t reparentsSeen_ = 0;
    glm::ivec2 screenSeen_{0};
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
