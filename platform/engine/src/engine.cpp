#include "platform/engine/engine.h"

#include "platform/engine/build_batch.h"
#include "platform/engine/log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cassert>

namespace engine {
namespace {
Engine* currentEngine = nullptr;

// Drops the entries of components that left the lists not being walked.
template <class Lists, class Walks>
void closeUpFrameLists(Lists& lists, const Walks& walkAt, std::size_t notWalked) {
    for (std::size_t k = 0; k < lists.size(); ++k)
        if (walkAt[k] == notWalked) std::erase_if(lists[k], [](const auto& e) { return !e.component; });
}

std::vector<HandleId> idsOf(const std::vector<GameObject*>& objects) {
    std::vector<HandleId> ids;
    ids.reserve(objects.size());
    for (const GameObject* o : objects) ids.push_back(o->id());
    return ids;
}
} // namespace

Engine::Engine(EngineSettings settings) : settings_(std::move(settings)), random_(settings_.seed) {
    assert(!currentEngine && "one engine at a time");
    currentEngine = this;
    prefs_ = std::make_unique<Prefs>(settings_.prefsFile, settings_.prefsVfs);
    input_.setScreenSize(settings_.screenSize);
    active_ = std::make_unique<Scene>("Untitled", -1);
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    readBuildList();
    // Room for the destroys a level's play queues at once (a pickup gone after its time, a fail).
    constexpr std::size_t kDestroysAhead = 64;
    destroyQueue_.reserve(kDestroysAhead);
    componentDestroyQueue_.reserve(kDestroysAhead);
    delayed_.reserve(kDestroysAhead);
}

Engine::~Engine() {
    notifyQuit();
    tearDownScene(*active_);
    tearDownScene(*persistent_);
    routines_.stopAll();
    services_.clear();
    currentEngine = nullptr;
}

Engine& Engine::current() {
    assert(currentEngine && "no engine exists");
    return *currentEngine;
}
Engine* Engine::currentOrNull() { return currentEngine; }
Engine& current() { return Engine::current(); }
TimeState& time() { return current().time(); }
Input& input() { return current().input(); }
RandomSource& random() { return current().random(); }
Prefs& prefs() { return current().prefs(); }

// Frame ---------------------------------------------------------------------------------------

template <class F>
void Engine::forEachComponent(int frameList, const char* callback, F&& f) {
    const std::vector<FrameEntry>& list = frameLists_[frameList];
    std::size_t& at = walkAt_[frameList];
    for (at = 0; at < list.size(); ++at) {
        Component* c = list[at].component;
        if (c && c->started_) guardedCall(c, callback, [&] { f(c); });
    }
    at = kNotWalked;
}

void Engine::step(float realDeltaSeconds) {
    inFrame_ = true;
    time_.frameCount++;
    routines_.beginFrame(time_.frameCount);
    time_.unscaledDeltaTime = realDeltaSeconds;
    time_.deltaTime = std::min(realDeltaSeconds, time_.maximumDeltaTime) * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += realDeltaSeconds;
    const float frameDelta = time_.deltaTime;
    if (time_.frameCount == 1 || frameDelta != lastFrameDelta_) time_.sameDeltaSince = time_.frameCount;
    lastFrameDelta_ = frameDelta;

    input_.beginFrame();
    for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->beforeUpdate();
    runStarts();
    fixedSteps();
    time_.deltaTime = frameDelta;
    forEachComponent(1, "onUpdate", [](Component* c) { c->onUpdate(); });
    for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->afterUpdate();
    forEachComponent(2, "onLateUpdate", [](Component* c) { c->onLateUpdate(); });
    for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->lateUpdate();
    routines_.runFrame(time_.frameCount, frameDelta, realDeltaSeconds);

    for (auto& d : delayed_) {
        d.remaining -= frameDelta;
        if (d.remaining > 0.0) continue;
        if (!d.component.empty()) componentDestroyQueue_.push_back(d.component);
        else destroyQueue_.push_back(d.object);
    }
    std::erase_if(delayed_, [](const Delayed& d) { return d.remaining <= 0.0; });
    processDestroyQueue();
    for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->endOfFrame();
    // The frame lists hold what is awake alone, so closing them up each frame costs what is awake.
    if (listsDirty_) compactLists();
    else closeUpFrameLists(frameLists_, walkAt_, kNotWalked);
    inFrame_ = false;
    advancePendingLoad();
}

void Engine::runStarts() {
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = resolveComponent(startQueue_[i]); // destroyed ones read empty
        if (!c) continue;
        c->startQueued_ = false;
        if (c->started_ || !c->enabledState_) continue;
        c->started_ = true;
        guardedCall(c, "onStart", [c] { c->onStart(); });
    }
    startQueue_.clear();
}

void Engine::fixedSteps() {
    accumulator_ += time_.deltaTime;
    const double step = time_.fixedDeltaTime;
    // A little slack so a frame of exactly one step is not lost to rounding.
    while (time_.timeScale > 0.0f && accumulator_ + 1e-9 >= step) {
        accumulator_ -= step;
        time_.inFixedStep = true;
        time_.deltaTime = time_.fixedDeltaTime;
        time_.fixedTime += step;
        forEachComponent(0, "onFixedStep", [](Component* c) { c->onFixedStep(); });
        for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->fixedStep(time_.fixedDeltaTime);
        time_.physicsStepCount++;
        routines_.runPhysicsStep(time_.physicsStepCount);
        time_.inFixedStep = false;
    }
    if (accumulator_ < 0.0) accumulator_ = 0.0;
}

// Components ----------------------------------------------------------------------------------

void Engine::registerComponent(Component* c) {
    c->id_ = componentTable().add(c);
    hierarchyChanged();
    c->listIndex_ = components_.size();
    c->order_ = nextOrder_++;
    components_.push_back(c);
    const std::type_info* type = &typeid(*c);
    const auto [list, made] = typeListOf_.try_emplace(type, static_cast<std::uint32_t>(typeLists_.size()));
    if (made) typeLists_.emplace_back();
    std::vector<Component*>& members = typeLists_[list->second];
    c->typeList_ = list->second;
    c->typeListIndex_ = members.size();
    members.push_back(c);
    if (batch_ > 0) batchQueue_.push_back(c->id_);
    else refreshComponent(c);
}

BuildBatch::BuildBatch(Engine& engine) : engine_(engine) { engine_.beginBatch(); }
BuildBatch::~BuildBatch() { engine_.endBatch(); }

void Engine::endBatch() {
    if (--batch_ > 0) return;
    std::vector<HandleId> queue;
    queue.swap(batchQueue_);
    for (HandleId id : queue) // components discarded by a failed load are simply gone
        if (Component* c = resolveComponent(id)) refreshComponent(c);
}

// Delivers the creation and enable/disable transitions a component is owed.
void Engine::refreshComponent(Component* c) {
    if (batch_ > 0 || c->destroying_) return;
    GameObject& object = *c->object_;
    Walk calls(*this, object.lifecycleCalls_);
    if (object.activeInHierarchy_ && !c->created_) {
        c->created_ = true;
        guardedCall(c, "onCreate", [c] { c->onCreate(); });
    }
    bool want = object.activeInHierarchy_ && c->enabled_ && c->created_ && !c->destroying_;
    if (want == c->enabledState_) return;
    c->enabledState_ = want;
    if (!want) c->asleep_ = false; // a component enabled again starts awake
    updateListing(c);
    hierarchyChanged();
    if (want) {
        guardedCall(c, "onEnable", [c] { c->onEnable(); });
        if (!c->started_ && !c->startQueued_) {
            c->startQueued_ = true;
            startQueue_.push_back(c->id_);
        }
    } else {
        guardedCall(c, "onDisable", [c] { c->onDisable(); });
    }
}

void Engine::objectActivityChanged(GameObject* object) {
    hierarchyChanged();
    if (!object->activeInHierarchy_)
        for (auto& c : object->components_) stopRoutinesOf(*c);
    for (std::size_t i = 0; i < object->components_.size(); ++i) refreshComponent(object->components_[i].get());
}

// Objects -------------------------------------------------------------------------------------

GameObject* Engine::createObject(std::string name, Transform* parent) {
    auto* object = new GameObject(*this, std::move(name));
    object->id_ = objectTable().add(object);
    object->listIndex_ = objects_.size();
    objects_.push_back(object);
    object->scene_ = parent ? parent->gameObject().scene_ : active_.get();
    hierarchyChanged();
    if (parent) {
        object->transform_.parent_ = parent;
        parent->children_.push_back(&object->transform_);
        object->activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
    } else {
        object->scene_->roots_.push_back(object);
    }
    return object;
}

void Engine::destroy(GameObject* object, float delay) {
    if (!object) return;
    if (delay > 0.0f) delayed_.push_back({object->id_, {}, delay});
    else destroyQueue_.push_back(object->id_);
}

void Engine::destroy(Component* component, float delay) {
    if (!component) return;
    if (delay > 0.0f) delayed_.push_back({component->object_->id_, component->id_, delay});
    else componentDestroyQueue_.push_back(component->id_);
}

void Engine::destroyImmediate(GameObject* object) {
    if (!object || object->destroying_) return;
    // Freeing what a walk is at, or a list it reads, would pull the tree from under it.
    if (walks_ > 0 && isWalked(*object)) {
        Log::error(fmt::format("\"{}\" cannot be destroyed immediately while its tree is being enabled, disabled or "
                               "destroyed; destroy() removes it at the end of the frame",
                               object->path()));
        return;
    }
    const HandleId id = object->id_;
    destroyTrees({&id, 1});
}

// True when a walk is at the object or below it, or walks the list it is on.
bool Engine::isWalked(const GameObject& object) const {
    if (const Transform* parent = object.transform_.parent_; parent && parent->walks_ > 0) return true;
    std::vector<const GameObject*> stack{&object};
    while (!stack.empty()) {
        const GameObject* o = stack.back();
        stack.pop_back();
        if (o->lifecycleCalls_ > 0 || o->transform_.walks_ > 0) return true;
        for (const Transform* child : o->transform_.children_) stack.push_back(&child->owner_);
    }
    return false;
}

void Engine::deferParent(Transform& child, Transform* parent, bool keepWorld) {
    deferredParents_.push_back({child.owner_.id_, parent ? parent->owner_.id_ : HandleId{}, keepWorld});
}

// In the order asked; a move is asked again, so it is checked against the tree as it is now.
void Engine::applyDeferredParents() {
    if (applyingParents_) return; // moves asked while these are applied join the list
    applyingParents_ = true;
    for (std::size_t i = 0; i < deferredParents_.size(); ++i) {
        const DeferredParent move = deferredParents_[i];
        GameObject* child = resolveObject(move.child);
        GameObject* parent = resolveObject(move.parent);
        if (!child || (!move.parent.empty() && !parent)) continue; // destroyed before the walk ended
        child->transform_.setParent(parent ? &parent->transform_ : nullptr, move.keepWorld);
    }
    deferredParents_.clear();
    applyingParents_ = false;
}

void Engine::processDestroyQueue() {
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<HandleId> components;
        components.swap(componentDestroyQueue_);
        for (HandleId id : components)
            if (Component* c = resolveComponent(id)) destroyComponentNow(c);
        std::vector<HandleId> objects;
        objects.swap(destroyQueue_);
        destroyTrees(objects);
        // The emptied buffers go back when nothing new was queued meanwhile: a destruction in a
        // later frame reuses their room.
        components.clear();
        objects.clear();
        if (componentDestroyQueue_.empty()) componentDestroyQueue_.swap(components);
        if (destroyQueue_.empty()) destroyQueue_.swap(objects);
    }
}

// Every destruction ends here. All trees' callbacks run first, so a callback can still reach its
// neighbours, then the trees are freed. Tearing down a whole scene also destroys what those
// callbacks queued before anything is freed, and frees the roots they made, without callbacks.
void Engine::destroyTrees(std::span<const HandleId> tops, Scene* wholeScene) {
    for (HandleId id : tops)
        if (GameObject* o = resolveObject(id)) runDestroyCallbacks(o);
    if (!wholeScene) {
        freeTrees(tops);
        return;
    }
    processDestroyQueue();
    // Last root first: freed slots are handed out again last-freed first, so this order is what
    // the next scene's objects and colliders are numbered by.
    std::vector<HandleId> roots = idsOf(wholeScene->roots_);
    std::reverse(roots.begin(), roots.end());
    freeTrees(roots);
}

// Roots leave their scene's list together, in one pass, so freeing a whole scene stays linear.
void Engine::freeTrees(std::span<const HandleId> tops) {
    bool rootsLeave = false;
    for (HandleId id : tops)
        if (GameObject* o = resolveObject(id); o && !o->transform_.parent_) o->leavingScene_ = rootsLeave = true;
    if (rootsLeave)
        for (Scene* scene : {active_.get(), persistent_.get()})
            std::erase_if(scene->roots_, [](const GameObject* o) { return o->leavingScene_; });
    for (HandleId id : tops) {
        GameObject* o = resolveObject(id);
        if (!o) continue; // freed with an earlier tree
        if (Transform* parent = o->transform_.parent_) {
            auto& siblings = parent->children_;
            siblings.erase(std::find(siblings.begin(), siblings.end(), &o->transform_));
            if (o->transform_.watchedBelow_) parent->addWatchedBelow(-static_cast<int>(o->transform_.watchedBelow_));
            o->transform_.parent_ = nullptr;
        }
        freeTree(o);
    }
}

void Engine::destroyComponentNow(Component* c) {
    GameObject* object = c->object_;
    hierarchyChanged();
    c->destroying_ = true;
    stopRoutinesOf(*c);
    {
        Walk calls(*this, object->lifecycleCalls_);
        if (c->enabledState_) {
            c->enabledState_ = false;
            updateListing(c);
            guardedCall(c, "onDisable", [c] { c->onDisable(); });
        }
        if (c->created_) guardedCall(c, "onDestroy", [c] { c->onDestroy(); });
    }
    unlistComponent(c);
    listsDirty_ = true;
    auto& list = object->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
    for (auto& listeners : object->contactListeners_) std::erase(listeners, c);
    ++object->componentsVersion_;
}

// Children first, the way a tree is left: a parent's callbacks can rely on nothing below it. An
// object already destroying has had its callbacks (or is having them).
void Engine::runDestroyCallbacks(GameObject* object) {
    if (object->destroying_) return;
    object->destroying_ = true;
    hierarchyChanged();
    if (!object->transform_.children_.empty()) {
        Walk walk(*this, object->transform_.walks_);
        for (std::size_t i = 0; i < object->transform_.children_.size(); ++i)
            runDestroyCallbacks(&object->transform_.children_[i]->gameObject());
    }
    Walk calls(*this, object->lifecycleCalls_);
    for (std::size_t i = 0; i < object->components_.size(); ++i) {
        Component* c = object->components_[i].get();
        c->destroying_ = true;
        stopRoutinesOf(*c);
        if (c->enabledState_) {
            c->enabledState_ = false;
            updateListing(c);
            guardedCall(c, "onDisable", [c] { c->onDisable(); });
        }
        if (c->created_) guardedCall(c, "onDestroy", [c] { c->onDestroy(); });
    }
}

// Frees an object that has left its parent or scene, and everything below it. No callback runs
// here, and nothing in a tree being destroyed can change parent, so the lists hold still.
void Engine::freeTree(GameObject* object) {
    hierarchyChanged();
    object->destroying_ = true; // what its components' destructors reach is known to be going
    auto& children = object->transform_.children_;
    while (!children.empty()) {
        GameObject* child = &children.back()->gameObject();
        children.pop_back();
        child->transform_.parent_ = nullptr;
        child->destroying_ = true; // children added by a destruction callback go without callbacks
        freeTree(child);
    }
    for (auto& c : object->components_) {
        stopRoutinesOf(*c);
        unlistComponent(c.get());
    }
    objectTable().remove(object->id_);
    objects_[object->listIndex_] = nullptr;
    listsDirty_ = true;
    delete object;
}

// A load tears down thousands of components that never ran a routine: they skip the search.
void Engine::stopRoutinesOf(const Component& c) {
    if (c.startedRoutines_) routines_.stopOwner(c.id_);
}

void Engine::updateListing(Component* c) {
    if (c->enabledState_ && !c->asleep_ && !c->destroying_) joinFrameLists(c);
    else leaveFrameLists(c);
}

std::vector<Engine::FrameEntry>::iterator Engine::placeIn(std::vector<FrameEntry>& list, std::uint64_t order) {
    return std::lower_bound(list.begin(), list.end(), order,
                            [](const FrameEntry& e, std::uint64_t o) { return e.order < o; });
}

// Its place is found by its registration order. An entry it left this frame is taken back, so
// a component that leaves and joins again within a frame is listed once.
void Engine::joinFrameLists(Component* c) {
    if (c->listed_) return;
    c->listed_ = true;
    for (int k = 0; k < 3; ++k) {
        if (!(c->frameCallbacks_ & (1u << k))) continue;
        auto& list = frameLists_[k];
        auto at = placeIn(list, c->order_);
        if (at != list.end() && at->order == c->order_) {
            at->component = c;
            continue;
        }
        const auto index = static_cast<std::size_t>(at - list.begin());
        list.insert(at, {c->order_, c});
        // Joining behind the walk keeps the component being called at the same place.
        if (walkAt_[k] != kNotWalked && index <= walkAt_[k]) ++walkAt_[k];
    }
}

void Engine::unlistComponent(Component* c) {
    componentTable().remove(c->id_);
    components_[c->listIndex_] = nullptr;
    typeLists_[c->typeList_][c->typeListIndex_] = nullptr;
    leaveFrameLists(c);
}

void Engine::leaveFrameLists(Component* c) {
    if (!c->listed_) return;
    c->listed_ = false;
    for (int k = 0; k < 3; ++k) {
        if (!(c->frameCallbacks_ & (1u << k))) continue;
        auto& list = frameLists_[k];
        if (auto at = placeIn(list, c->order_); at != list.end() && at->order == c->order_) at->component = nullptr;
    }
}

void Engine::compactLists() {
    std::erase(components_, nullptr);
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->listIndex_ = i;
    for (std::vector<Component*>& list : typeLists_) {
        std::erase(list, nullptr);
        for (std::size_t i = 0; i < list.size(); ++i) list[i]->typeListIndex_ = i;
    }
    closeUpFrameLists(frameLists_, walkAt_, kNotWalked);
    std::erase(objects_, nullptr);
    for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->listIndex_ = i;
    listsDirty_ = false;
}

void Engine::dontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    Transform* root = object->transform_.root();
    GameObject* top = &root->gameObject();
    if (top->scene_ == persistent_.get()) return;
    // Leaving the roots of a scene being torn down would let it escape its own destruction.
    if (top->destroying_) {
        Log::error(fmt::format("\"{}\" cannot be kept across loads: it is being destroyed", top->path()));
        return;
    }
    top->detachFromSceneRoots();
    std::vector<GameObject*> stack{top};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->scene_ = persistent_.get();
        for (Transform* c : o->transform_.children_) stack.push_back(&c->gameObject());
    }
    persistent_->roots_.push_back(top);
}

GameObject* Engine::find(std::string_view name) const {
    if (name.find('/') != std::string_view::npos) {
        auto slash = name.find('/');
        for (Scene* scene : {active_.get(), persistent_.get()})
            for (GameObject* root : scene->roots_)
                if (root->name_ == name.substr(0, slash) && root->activeInHierarchy_)
                    if (Transform* t = root->transform_.find(name.substr(slash + 1));
                        t && t->gameObject().activeInHierarchy_)
                        return &t->gameObject();
        return nullptr;
    }
    for (GameObject* o : objects_)
        if (o && !o->destroying_ && o->activeInHierarchy_ && o->name_ == name) return o;
    return nullptr;
}

GameObject* Engine::findIncludingInactive(std::string_view name) const {
    for (GameObject* o : objects_)
        if (o && !o->destroying_ && o->name_ == name) return o;
    return nullptr;
}

GameObject* Engine::findWithTag(std::string_view tag) const {
    for (GameObject* o : objects_)
        if (o && !o->destroying_ && o->activeInHierarchy_ && o->tag_ == tag) return o;
    return nullptr;
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (GameObject* o : objects_)
        if (o && !o->destroying_ && o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o);
    return out;
}

std::vector<GameObject*> Engine::allObjects() const {
    std::vector<GameObject*> out;
    for (GameObject* o : objects_)
        if (o) out.push_back(o);
    return out;
}

// Application ---------------------------------------------------------------------------------

void Engine::notifyPause(bool paused) {
    paused_ = paused;
    ++pauseNotices_;
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (Component* c = components_[i]; c && c->created_ && !c->destroying_)
            guardedCall(c, "onApplicationPause", [c, paused] { c->onApplicationPause(paused); });
}

void Engine::notifyQuit() {
    if (quitNotified_) return;
    quitNotified_ = true;
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (Component* c = components_[i]; c && c->created_ && !c->destroying_)
            guardedCall(c, "onApplicationQuit", [c] { c->onApplicationQuit(); });
}

void Engine::requestQuit(int exitCode) {
    quitRequested_ = true;
    exitCode_ = exitCode;
}

// Scenes --------------------------------------------------------------------------------------

namespace {
SceneFiles*& installedSceneFiles() {
    static SceneFiles* files = nullptr;
    return files;
}
} // namespace

void SceneFiles::install(SceneFiles& files) { installedSceneFiles() = &files; }
SceneFiles* SceneFiles::installed() { return installedSceneFiles(); }

void Engine::readBuildList() {
    if (SceneFiles* files = SceneFiles::installed()) buildList_ = files->readBuildList(settings_.assetsDir);
}

const BuildEntry* Engine::buildEntry(int index) const {
    for (const auto& e : buildList_)
        if (e.index == index) return &e;
    return nullptr;
}

const BuildEntry* Engine::buildEntry(const std::string& name) const {
    for (const auto& e : buildList_)
        if (e.name == name) return &e;
    return nullptr;
}

void Engine::loadScene(int buildIndex) { requestLoad(buildEntry(buildIndex), std::to_string(buildIndex), false); }
void Engine::loadScene(const std::string& name) { requestLoad(buildEntry(name), name, false); }
std::shared_ptr<SceneLoad> Engine::loadSceneAsync(int buildIndex) {
    return requestLoad(buildEntry(buildIndex), std::to_string(buildIndex), true);
}
std::shared_ptr<SceneLoad> Engine::loadSceneAsync(const std::string& name) {
    return requestLoad(buildEntry(name), name, true);
}

std::shared_ptr<SceneLoad> Engine::requestLoad(const BuildEntry* entry, const std::string& asked, bool async) {
    if (!entry) {
        Log::error(fmt::format("Scene '{}' is not in the build list", asked));
        return nullptr;
    }
    if (pending_) {
        Log::warning(
            fmt::format("Load of scene '{}' ignored: the load of '{}' is still pending", entry->name, pending_->name_));
        return pending_;
    }
    pending_ = std::make_shared<SceneLoad>();
    pending_->buildIndex_ = entry->index;
    pending_->name_ = entry->name;
    pending_->file_ = entry->file;
    pending_->async_ = async;
    auto load = pending_;
    if (!inFrame_ && !async) advancePendingLoad();
    return load;
}

// Reading happens on the first frame end after the request, activation on a later one (at once
// for synchronous loads), so progress can be watched.
void Engine::advancePendingLoad() {
    if (!pending_) return;
    SceneLoad& load = *pending_;
    if (!load.read_) {
        load.read_ = true;
        load.progress_ = 0.9f;
        if (load.async_) return;
    }
    if (!load.allowActivation) return;
    auto keep = pending_;
    pending_ = nullptr;
    activate(load);
}

void Engine::activate(SceneLoad& load) {
    const BuildEntry entry{load.buildIndex_, load.name_, load.file_};
    if (std::string failure = SceneFiles::installed()->build(entry); !failure.empty()) {
        contentFailure_ = failure;
        Log::error(contentFailure_);
        requestQuit(2);
        return;
    }
    load.progress_ = 1.0f;
    load.done_ = true;
    load.completed.raise();
}

void Engine::tearDownScene(Scene& scene) {
    for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->sceneTearDown(true);
    destroyTrees(idsOf(scene.roots_), &scene);
    for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->sceneTearDown(false);
    compactLists();
}

void Engine::replaceActiveScene(const std::string& name, int buildIndex) {
    tearDownScene(*active_);
    active_ = std::make_unique<Scene>(name, buildIndex);
}

} // namespace engine
