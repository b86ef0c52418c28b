#include "platform/engine/game_object.h"

#include "platform/engine/engine.h"
#include "platform/engine/scene.h"

#include <algorithm>

namespace engine {

GameObject::GameObject(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

// The components go first, while the object they reach from their destructors is whole.
GameObject::~GameObject() { components_.clear(); }

std::string GameObject::path() const {
    std::string out = name_;
    for (const Transform* t = transform_.parent(); t; t = t->parent()) out = t->gameObject().name() + "/" + out;
    return out;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActiveInHierarchy();
}

Component* GameObject::addComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->object_ = this;
    components_.push_back(std::move(component));
    for (std::size_t k = 0; k < contactListeners_.size(); ++k)
        if (raw->contactCallbacks_ & (1u << k)) contactListeners_[k].push_back(raw);
    ++componentsVersion_;
    engine_.registerComponent(raw);
    return raw;
}

void GameObject::detachFromSceneRoots() {
    if (!scene_ || transform_.parent()) return;
    auto& roots = scene_->roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
}

void GameObject::attachToSceneRoots() {
    if (scene_) scene_->roots_.push_back(this);
}

// Recomputes the flag for this subtree and lets the engine deliver enable/disable transitions.
void GameObject::refreshActiveInHierarchy() {
    bool parentActive = !transform_.parent() || transform_.parent()->gameObject().activeInHierarchy_;
    bool now = activeSelf_ && parentActive;
    // Below an object that stays as it was nothing changes either: a level's tree is not walked
    // when it is switched on again or moved under a holder.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    engine_.objectActivityChanged(this);
    if (transform_.children_.empty()) return;
    // Children re-parented meanwhile keep their place until the walk ends, so each is reached once.
    Engine::Walk walk(engine_, transform_.walks_);
    for (std::size_t i = 0; i < transform_.children_.size(); ++i)
        transform_.children_[i]->gameObject().refreshActiveInHierarchy();
}

} // namespace engine
