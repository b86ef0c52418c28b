#pragma once
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/object_storage.h"
#include "platform/engine/transform.h"

#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;
class Engine;
class RectTransform;

/// A named, tagged thing in a scene with a transform and components. Created and destroyed
/// through the engine (createObject, destroy, instantiate); reach it later through Ref<GameObject>.
class GameObject {
public:
    /// The components in the order they were added, in the object storage beside the object.
    using ComponentList = std::vector<std::unique_ptr<Component>, storage::Allocator<std::unique_ptr<Component>>>;
    using ListenerList = std::vector<Component*, storage::Allocator<Component*>>;

    // An object starts a cache line of the object storage; its components follow it there.
    static void* operator new(std::size_t size) { return storage::allocate(size, true); }
    static void operator delete(void* p, std::size_t size) noexcept { storage::release(p, size, true); }

    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    /// True when this object and all its parents are active.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activates or deactivates the object; components get onEnable/onDisable, first activation
    /// runs onCreate, and deactivation stops their routines.
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    HandleId id() const { return id_; }
    /// True once destruction was requested.
    bool isDestroying() const { return destroying_; }
    /// Slash-separated names from the scene root ("Level/Track/Spider").
    std::string path() const;

    /// Adds a new component; on an active object its onCreate and onEnable run at once.
    template <class T>
    T* addComponent() {
        auto c = std::make_unique<T>();
        c->frameCallbacks_ = frameCallbacksOf<T>();
        c->contactCallbacks_ = contactCallbacksOf<T>();
        T* raw = c.get();
        addComponent(std::move(c));
        return raw;
    }
    Component* addComponent(std::unique_ptr<Component> component);
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = castTo<T>(c.get()); t && !c->isDestroying()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = castTo<T>(c.get()); t && !c->isDestroying()) out.push_back(t);
        return out;
    }
    /// Depth first from this object; inactive objects are skipped unless includeInactive.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (Transform* c : transform_.children())
            if (T* t = c->gameObject().getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* t : getComponents<T>()) out.push_back(t);
        for (Transform* c : transform_.children()) c->gameObject().getComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        getComponentsInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject().getComponent<T>()) return c;
        return nullptr;
    }
    const ComponentList& components() const { return components_; }
    /// The components whose type overrides one contact callback (a ContactCallbacks bit), in the
    /// order they were added: a contact event reaches its listeners without a walk of the rest.
    const ListenerList& contactListeners(ContactCallbacks callback) const {
        return contactListeners_[std::countr_zero(static_cast<unsigned>(callback))];
    }
    /// Changes whenever a component is added or removed, so a cache of what the object carries
    /// knows when to look again. O(1).
    std::uint32_t componentsVersion() const { return componentsVersion_; }

private:
    friend class Engine;
    friend class Transform;
    friend class Component;
    friend RectTransform* rectOf(const GameObject& object);
    GameObject(Engine& engine, std::string name);
    void detachFromSceneRoots();
    void attachToSceneRoots();
    void refreshActiveInHierarchy();

    // What a contact event and switching the object or a component on and off read comes first,
    // in the object's first cache line and the next; names and the rest follow.
    ComponentList components_;
    HandleId id_{};
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    bool leavingScene_ = false;        ///< a root freed with others, about to leave its scene's list
    std::uint16_t lifecycleCalls_ = 0; ///< create, enable, disable or destroy callbacks in progress
    std::uint32_t componentsVersion_ = 1;
    Engine& engine_;
    Scene* scene_ = nullptr;
    std::array<ListenerList, 3> contactListeners_;
    Transform transform_{*this};
    std::size_t listIndex_ = 0;
    std::string name_;
    std::string tag_ = "Untagged";
    // The interface rectangle found when components had rectVersion_; kept by rectOf.
    mutable RectTransform* rect_ = nullptr;
    mutable std::uint32_t rectVersion_ = 0;
};

template <class T>
T* Component::getComponent() const {
    return object_->getComponent<T>();
}

} // namespace engine
