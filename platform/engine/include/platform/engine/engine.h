#pragma once
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/prefs.h"
#include "platform/engine/random_source.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_files.h"
#include "platform/engine/scene_load.h"
#include "platform/engine/service.h"
#include "platform/engine/time.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

/// How an engine starts.
struct EngineSettings {
    std::string assetsDir = "assets"; ///< the resources folder
    std::string prefsFile;            ///< empty: preferences kept in memory
    std::string prefsVfs;             ///< the SQLite VFS the preferences file is on; empty: the default
    std::uint32_t seed = 1;
    glm::ivec2 screenSize{1080, 1920};
};

/// The engine: the objects of the active and the persistent scene, the frame loop, clocks,
/// input, the random source, preferences and the engine kinds (services). One exists
/// at a time; engine::current() reaches it.
class Engine {
public:
    explicit Engine(EngineSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static Engine* currentOrNull();

    /// Runs one frame of realDeltaSeconds: input, starts, physics steps, updates, late updates,
    /// routines, deferred destruction, then a pending scene load.
    void step(float realDeltaSeconds);

    TimeState& time() { return time_; }
    Input& input() { return input_; }
    RandomSource& random() { return random_; }
    Prefs& prefs() { return *prefs_; }
    RoutineScheduler& routines() { return routines_; }
    const EngineSettings& settings() const { return settings_; }

    /// The engine kind T, made on first use.
    template <class T>
    T& service();
    template <class T>
    T* findService() const;

    // Objects ---------------------------------------------------------------------------------
    /// A new active object in the active scene (or under parent).
    GameObject* createObject(std::string name, Transform* parent = nullptr);
    /// Destroys at the end of the frame, or after delay seconds of scaled time.
    void destroy(GameObject* object, float delay = 0.0f);
    void destroy(Component* component, float delay = 0.0f);
    /// Runs every destruction callback of the object tree now and frees it. Refused, with an
    /// error line, while the tree is being enabled, disabled or destroyed (from a callback of
    /// those): destroy() is the way there.
    void destroyImmediate(GameObject* object);
    /// Moves a root object into the persistent scene, which no load tears down. Refused, with an
    /// error line, once the object is being destroyed.
    void dontDestroyOnLoad(GameObject* object);

    /// First active object with that name (or slash-separated path from a scene root).
    GameObject* find(std::string_view name) const;
    /// First object with that name, active or not.
    GameObject* findIncludingInactive(std::string_view name) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const;
    /// Every live object, in creation order (nulls skipped).
    std::vector<GameObject*> allObjects() const;

    // Scenes ----------------------------------------------------------------------------------
    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    const std::vector<BuildEntry>& buildList() const { return buildList_; }
    const BuildEntry* buildEntry(int index) const;
    const BuildEntry* buildEntry(const std::string& name) const;
    /// Loads a scene of the build list at the end of this frame (at once outside a frame).
    /// Ignored with a warning while another load is pending.
    void loadScene(int buildIndex);
    void loadScene(const std::string& name);
    /// Starts an asynchronous single-scene load; while another is pending it is ignored with a
    /// warning and that pending load is returned.
    std::shared_ptr<SceneLoad> loadSceneAsync(int buildIndex);
    std::shared_ptr<SceneLoad> loadSceneAsync(const std::string& name);
    bool loadPending() const { return pending_ != nullptr; }
    /// Tears down the active scene (persistent objects stay) and starts an empty one, which
    /// the content kind then fills from a scene file.
    void replaceActiveScene(const std::string& name, int buildIndex);

    // Application -----------------------------------------------------------------------------
    /// Tells every component the app lost (true) or regained (false) focus.
    void notifyPause(bool paused);
    /// Whether the last notifyPause said the app lost focus.
    bool paused() const { return paused_; }
    /// How many times notifyPause has been called, so a loss and return within one frame still count.
    std::uint64_t pauseNotices() const { return pauseNotices_; }
    /// Tells every component the app is quitting, once.
    void notifyQuit();
    void requestQuit(int exitCode = 0);
    bool quitRequested() const { return quitRequested_; }
    int exitCode() const { return exitCode_; }
    /// The one-line content error that stopped a scene load during play, if any.
    const std::string& contentFailure() const { return contentFailure_; }

    /// Changes whenever the shape of the object tree may have changed: an object made under a
    /// parent, re-parented, activated or deactivated, or set for destruction; a component added,
    /// enabled, disabled or destroyed. Caches built from the tree compare it to know they still
    /// hold. O(1).
    std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }
    /// Changes whenever an object gets a new parent (a narrower signal than hierarchyVersion, which
    /// also moves when anything is activated, made or destroyed). O(1).
    std::uint64_t reparentVersion() const { return reparentVersion_; }

private:
    // GameObject, Component, Transform and BuildBatch report changes through these.
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend class BuildBatch;
    void beginBatch() { ++batch_; }
    void endBatch();
    void registerComponent(Component* c);
    void refreshComponent(Component* c);
    void objectActivityChanged(GameObject* object);
    void hierarchyChanged() { ++hierarchyVersion_; }
    /// Raises count (a transform's walks of its children, or an object's lifecycle callbacks in
    /// progress) while it lives; when the last walk ends, the re-parents that waited are applied.
    class Walk {
    public:
        Walk(Engine& engine, std::uint16_t& count) : engine_(engine), count_(count) {
            ++count_;
            ++engine_.walks_;
        }
        ~Walk() {
            --count_;
            if (--engine_.walks_ == 0 && !engine_.deferredParents_.empty()) engine_.applyDeferredParents();
        }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

    private:
        Engine& engine_;
        std::uint16_t& count_;
    };
    struct DeferredParent {
        HandleId child;
        HandleId parent; ///< empty: the child becomes a root
        bool keepWorld;
    };
    void deferParent(Transform& child, Transform* parent, bool keepWorld);
    void applyDeferredParents();
    bool isWalked(const GameObject& object) const;
    struct Delayed {
        HandleId object;
        HandleId component;
        double remaining;
    };
    void runStarts();
    void fixedSteps();
    template <class F>
    void forEachComponent(int frameList, const char* callback, F&& f);
    void stopRoutinesOf(const Component& c);
    /// Takes a component off its handle slot and every list the engine keeps of it.
    void unlistComponent(Component* c);
    /// Puts the component on its frame lists or takes it off, as its state now asks.
    void updateListing(Component* c);
    void joinFrameLists(Component* c);
    void leaveFrameLists(Component* c);
    void processDestroyQueue();
    void destroyTrees(std::span<const HandleId> tops, Scene* wholeScene = nullptr);
    void freeTrees(std::span<const HandleId> tops);
    void freeTree(GameObject* object);
    void runDestroyCallbacks(GameObject* object);
    void destroyComponentNow(Component* c);
    void compactLists();
    void tearDownScene(Scene& scene);
    void readBuildList();
    std::shared_ptr<SceneLoad> requestLoad(const BuildEntry* entry, const std::string& asked, bool async);
    void advancePendingLoad();
    void activate(SceneLoad& load);

    EngineSettings settings_;
    TimeState time_;
    Input input_;
    RandomSource random_;
    std::unique_ptr<Prefs> prefs_;
    RoutineScheduler routines_;
    std::vector<std::unique_ptr<Service>> services_;
    std::vector<std::type_index> serviceTypes_;

    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::vector<BuildEntry> buildList_;
    std::shared_ptr<SceneLoad> pending_;

    std::vector<GameObject*> objects_;
    std::vector<Component*> components_;
    /// The components of one concrete type in registration order (a gone one reads null until the
    /// lists close up): a search by type reads the types that can match, not every component.
    std::vector<std::vector<Component*>> typeLists_;
    std::unordered_map<const std::type_info*, std::uint32_t> typeListOf_;
    /// Calls f(T*) for each live component that is a T, in registration order within each type
    /// list; returns how many type lists held any.
    template <class T, class F>
    std::size_t forEachOfType(bool includeInactive, F&& f) const;
    struct FrameEntry {
        std::uint64_t order;
        Component* component; ///< null once it left; the entry goes at the frame's end
    };
    /// Where a component of that registration order is or would go in a frame list. O(log n).
    static std::vector<FrameEntry>::iterator placeIn(std::vector<FrameEntry>& list, std::uint64_t order);
    /// The active, enabled and awake components overriding onFixedStep, onUpdate, onLateUpdate,
    /// in registration order, so a frame costs what is awake, never what is loaded.
    std::array<std::vector<FrameEntry>, 3> frameLists_;
    /// Where each frame list is being walked (npos when it is not), shifted by joins before it.
    std::array<std::size_t, 3> walkAt_{kNotWalked, kNotWalked, kNotWalked};
    static constexpr std::size_t kNotWalked = static_cast<std::size_t>(-1);
    std::uint64_t nextOrder_ = 0;
    std::vector<HandleId> startQueue_;
    std::vector<HandleId> batchQueue_;
    std::vector<HandleId> destroyQueue_;
    std::vector<HandleId> componentDestroyQueue_;
    std::vector<Delayed> delayed_;
    std::vector<DeferredParent> deferredParents_;
    int walks_ = 0; ///< walks of object trees in progress
    bool applyingParents_ = false;
    bool listsDirty_ = false;
    std::uint64_t hierarchyVersion_ = 1;
    std::uint64_t reparentVersion_ = 1;
    bool inFrame_ = false;
    int batch_ = 0;
    double accumulator_ = 0.0;
    float lastFrameDelta_ = 0.0f;
    bool quitRequested_ = false;
    bool paused_ = false;
    std::uint64_t pauseNotices_ = 0;
    bool quitNotified_ = false;
    int exitCode_ = 0;
    std::string contentFailure_;
};

Engine& current();

template <class T>
T& Engine::service() {
    if (T* found = findService<T>()) return *found;
    std::unique_ptr<T> made;
    if constexpr (std::is_constructible_v<T, Engine&>) made = std::make_unique<T>(*this);
    else made = std::make_unique<T>();
    T* raw = made.get();
    auto at = services_.begin();
    auto typeAt = serviceTypes_.begin();
    while (at != services_.end() && (*at)->order() <= raw->order()) ++at, ++typeAt;
    serviceTypes_.insert(typeAt, std::type_index(typeid(T)));
    services_.insert(at, std::move(made));
    return *raw;
}

template <class T>
T* Engine::findService() const {
    for (std::size_t i = 0; i < services_.size(); ++i)
        if (serviceTypes_[i] == std::type_index(typeid(T))) return static_cast<T*>(services_[i].get());
    return nullptr;
}

template <class T, class F>
std::size_t Engine::forEachOfType(bool includeInactive, F&& f) const {
    std::size_t lists = 0;
    for (const std::vector<Component*>& list : typeLists_) {
        // One member tells whether the whole list is of a type that is a T.
        const auto first = std::find_if(list.begin(), list.end(), [](Component* c) { return c; });
        if (first == list.end() || !castTo<T>(*first)) continue;
        bool any = false;
        for (Component* c : list)
            if (c && !c->isDestroying() && (includeInactive || c->gameObject().activeInHierarchy())) {
                f(c->order_, castTo<T>(c));
                any = true;
            }
        lists += any ? 1 : 0;
    }
    return lists;
}

template <class T>
T* Engine::findObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    std::uint64_t foundOrder = 0;
    forEachOfType<T>(includeInactive, [&](std::uint64_t order, T* t) {
        if (!found || order < foundOrder) {
            found = t;
            foundOrder = order;
        }
    });
    return found;
}

template <class T>
std::vector<T*> Engine::findObjectsOfType(bool includeInactive) const {
    std::vector<std::pair<std::uint64_t, T*>> found;
    const std::size_t lists =
        forEachOfType<T>(includeInactive, [&](std::uint64_t order, T* t) { found.emplace_back(order, t); });
    // Several types' lists are merged back into registration order.
    if (lists > 1)
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<T*> out;
    out.reserve(found.size());
    for (const auto& entry : found) out.push_back(entry.second);
    return out;
}

// Plain free functions over the current engine, for game code.
inline GameObject* createObject(std::string name, Transform* parent = nullptr) {
    return current().createObject(std::move(name), parent);
}
inline void destroy(GameObject* object, float delay = 0.0f) { current().destroy(object, delay); }
inline void destroy(Component* component, float delay = 0.0f) { current().destroy(component, delay); }
inline GameObject* find(std::string_view name) { return current().find(name); }
template <class T>
T* findObjectOfType(bool includeInactive = false) {
    return current().findObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> findObjectsOfType(bool includeInactive = false) {
    return current().findObjectsOfType<T>(includeInactive);
}

} // namespace engine
