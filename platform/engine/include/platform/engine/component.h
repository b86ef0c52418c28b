#pragma once
#include "platform/engine/handle.h"
#include "platform/engine/object_storage.h"
#include "platform/engine/routine.h"

#include <cstdint>
#include <string>
#include <type_traits>
#include <typeindex>

namespace engine {

class Fields;
class Collider;
class TriggerArea;

/// The per-frame callbacks a component type overrides: the frame loops visit only the components
/// with work there, so components that only react (to triggers, say) cost nothing per frame.
enum FrameCallbacks : std::uint8_t {
    kFixedStepCallback = 1,
    kUpdateCallback = 2,
    kLateUpdateCallback = 4,
    kAllFrameCallbacks = 7,
};

/// The contact callbacks a component type overrides: a trigger or collision event is handed only
/// to the components that listen for it, so the rest of an object costs it nothing.
enum ContactCallbacks : std::uint8_t {
    kTriggerEnterCallback = 1,
    kTriggerExitCallback = 2,
    kCollisionEnterCallback = 4,
    kAllContactCallbacks = 7,
};

/// Base of everything that lives on a game object. The engine calls, in this order:
/// onCreate (once, when the object is first active), onEnable, onStart (before the first onUpdate),
/// then per frame onFixedStep (0..n times, every 0.02 s of scaled time), trigger callbacks (after
/// each physics step), onUpdate, onLateUpdate; routines resume after onLateUpdate; at the end of the
/// frame deferred destruction runs onDisable and onDestroy. Disabled components get no frame
/// callbacks. An exception thrown from any callback is written to the log as an error line and
/// the engine carries on with the next callback.
///
/// Across a tree: activating an object runs onCreate and onEnable parent before children, and
/// deactivating runs onDisable parent before children too; destruction runs onDisable and
/// onDestroy children first, the way a tree is left, so a parent can rely on nothing below it.
/// Siblings go in child order, an object's components in the order they were added; the
/// destruction at the end of a frame runs the callbacks of every destroyed tree before it frees
/// any. While the engine walks a tree for these callbacks, a callback that re-parents an object
/// out of a child list being walked sees the move happen when the walk ends (every sibling is
/// still reached once); nothing in a tree being destroyed can change parent, and destroyImmediate
/// of what is being walked is refused with an error line.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    // Components live in the object storage, beside the object and components made with them.
    static void* operator new(std::size_t size) { return storage::allocate(size); }
    static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
    static void operator delete(void* p, std::size_t size) noexcept { storage::release(p, size); }
    static void operator delete(void* p, std::size_t, std::align_val_t align) noexcept { ::operator delete(p, align); }

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const;
    /// The owning object's name.
    const std::string& name() const;
    /// The registered type name ("SpiderController"), or "Component" for unregistered types.
    const char* typeName() const;
    /// Gives a component type the name typeName() and the log use; the content registry names
    /// every type it registers.
    static void nameType(std::type_index type, std::string name);
    HandleId id() const { return id_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    /// True while the component gets frame callbacks: enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const { return enabledState_; }
    /// True once destruction was requested (it still exists until the end of the frame).
    bool isDestroying() const { return destroying_; }
    /// The ContactCallbacks its type overrides (all of them for a type made where it was unknown).
    std::uint8_t contactCallbacks() const { return contactCallbacks_; }

    /// Takes the component out of the frame loops while it stays enabled: no onFixedStep,
    /// onUpdate or onLateUpdate until wake(). Disabling ends a sleep, so a component enabled
    /// again is awake. For work nobody would see; the component catches up when woken. O(log n).
    void sleep();
    /// Puts a sleeping component back in the frame loops, in the place its registration gives
    /// it; woken from a callback of the loop it joins, it is called later in that same pass when
    /// its place is still ahead. O(log n) plus a shift of the list.
    void wake();
    bool asleep() const { return asleep_; }
    /// Counts the sleeps so far: a note taken at one sleep can tell it is stale after a later one.
    std::uint32_t sleeps() const { return sleeps_; }

    template <class T>
    T* getComponent() const;

    /// Starts a routine owned by this component; it ends when the component is destroyed or its
    /// object deactivated. A name lets stopRoutine find it. Runs to its first wait at once.
    RoutineId startRoutine(Routine routine, std::string name = {});
    void stopRoutine(const std::string& name);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    /// Lists the designer-set fields for loading, validation and the component listing.
    virtual void visitFields(Fields&) {}
    /// Runs once content has built the object's whole tree and wired its references, before any
    /// creation: throws the content kind's ContentError to refuse a mistake that can never play.
    virtual void checkContent() {}

    // Engine callbacks; override what the component needs. Public so every engine kind can call
    // them, but only the engine does.
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onFixedStep() {}
    virtual void onUpdate() {}
    virtual void onLateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(Collider&) {}
    virtual void onTriggerEnter2D(TriggerArea&) {}
    virtual void onTriggerExit2D(TriggerArea&) {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationQuit() {}

private:
    friend class Engine;
    friend class GameObject;
    friend class TypeRegistry;
    GameObject* object_ = nullptr;
    std::uint8_t frameCallbacks_ = kAllFrameCallbacks;     ///< all unless the type is known where it is made
    std::uint8_t contactCallbacks_ = kAllContactCallbacks; ///< the same for contacts
    std::uint64_t order_ = 0;                              ///< registration order, which the frame lists keep
    HandleId id_{};
    std::size_t listIndex_ = 0;
    std::uint32_t typeList_ = 0;    ///< the engine's list of the components of its type
    std::size_t typeListIndex_ = 0; ///< its place there
    std::uint32_t sleeps_ = 0;
    bool enabled_ = true;
    bool asleep_ = false;
    bool listed_ = false; ///< on the frame lists of its callbacks: active, enabled and awake
    bool created_ = false;
    bool enabledState_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroying_ = false;
    bool startedRoutines_ = false; ///< has started one: the others have none to stop
};

/// The frame callbacks T overrides. &T::f names the class that declares f, so Component's own
/// means T never overrides it; an override the caller cannot name (not public) counts as one.
template <class T>
constexpr std::uint8_t frameCallbacksOf() {
    using Own = void (Component::*)();
    std::uint8_t callbacks = 0;
    if constexpr (!requires { &T::onFixedStep; }) callbacks |= kFixedStepCallback;
    else if constexpr (!std::is_same_v<decltype(&T::onFixedStep), Own>) callbacks |= kFixedStepCallback;
    if constexpr (!requires { &T::onUpdate; }) callbacks |= kUpdateCallback;
    else if constexpr (!std::is_same_v<decltype(&T::onUpdate), Own>) callbacks |= kUpdateCallback;
    if constexpr (!requires { &T::onLateUpdate; }) callbacks |= kLateUpdateCallback;
    else if constexpr (!std::is_same_v<decltype(&T::onLateUpdate), Own>) callbacks |= kLateUpdateCallback;
    return callbacks;
}

/// The contact callbacks T overrides, found the way frameCallbacksOf finds the frame ones.
template <class T>
constexpr std::uint8_t contactCallbacksOf() {
    using Own = void (Component::*)(Collider&);
    std::uint8_t callbacks = 0;
    if constexpr (!requires { &T::onTriggerEnter; }) callbacks |= kTriggerEnterCallback;
    else if constexpr (!std::is_same_v<decltype(&T::onTriggerEnter), Own>) callbacks |= kTriggerEnterCallback;
    if constexpr (!requires { &T::onTriggerExit; }) callbacks |= kTriggerExitCallback;
    else if constexpr (!std::is_same_v<decltype(&T::onTriggerExit), Own>) callbacks |= kTriggerExitCallback;
    if constexpr (!requires { &T::onCollisionEnter; }) callbacks |= kCollisionEnterCallback;
    else if constexpr (!std::is_same_v<decltype(&T::onCollisionEnter), Own>) callbacks |= kCollisionEnterCallback;
    return callbacks;
}

/// Runs one engine callback, writing an exception to the log as an error line instead of letting
/// it escape: one broken component stops only its own operation.
template <class F>
void guardedCall(const Component* component, const char* callback, F&& f);
void logCallbackError(const Component* component, const char* callback, const char* what);

template <class F>
void guardedCall(const Component* component, const char* callback, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        logCallbackError(component, callback, e.what());
    } catch (...) {
        logCallbackError(component, callback, "unknown exception");
    }
}

} // namespace engine
