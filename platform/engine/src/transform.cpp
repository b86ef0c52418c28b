/*
 * Derives world placement by walking up the parent chain on each read, and turns world writes into
 * local values through the parent's inverse. Only local values are stored, so writing to a parent
 * moves its descendants without touching them. Setters call written() before they change a local
 * value and changed() after. watchedBelow_ counts the watchers on a transform and in its subtree,
 * and setParent carries that count from the old ancestors to the new. Posers and watchers exclude
 * each other: setPoser refuses a poser where the count is nonzero, and adding a watcher releases
 * the posers from there up to the root.
 */
#include "platform/engine/transform.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>

namespace engine {

glm::vec3 Transform::localEulerAngles() const { return glm::degrees(glm::eulerAngles(localRotation())); }
void Transform::setLocalEulerAngles(glm::vec3 degrees) {
    written();
    localRotation_ = glm::quat(glm::radians(degrees));
    changed(false);
}

glm::vec3 Transform::position() const { return parent_ ? parent_->transformPoint(localPosition()) : localPosition(); }

void Transform::setPosition(glm::vec3 world) {
    written();
    localPosition_ = parent_ ? parent_->inverseTransformPoint(world) : world;
    changed(false);
}

glm::quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation() : localRotation(); }

void Transform::setRotation(glm::quat world) {
    written();
    // World rotation is parent * local, so the parent's inverse goes on the left: under a parent
    // turned 90 degrees about Y, a world turn of 120 about Y is stored as 30.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * world : world);
    changed(false);
}

glm::vec3 Transform::eulerAngles() const { return glm::degrees(glm::eulerAngles(rotation())); }
void Transform::setEulerAngles(glm::vec3 degrees) { setRotation(glm::quat(glm::radians(degrees))); }

glm::vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale() : localScale(); }

glm::mat4 Transform::localMatrix() const {
    posed();
    // Builds translate * rotate * scale, so a point is scaled first and moved last. With scale 2,
    // a 90 degree turn about Z and position (5,0,0), the point (1,0,0) becomes (2,0,0), then
    // (0,2,0), then (5,2,0).
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m *= glm::toMat4(localRotation_);
    return glm::scale(m, localScale_);
}

glm::mat4 Transform::localToWorld() const { return parent_ ? parent_->localToWorld() * localMatrix() : localMatrix(); }

glm::vec3 Transform::transformPoint(glm::vec3 local) const {
    return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(worldToLocal() * glm::vec4(world, 1.0f));
}

void Transform::lookAt(glm::vec3 target, glm::vec3 worldUp) {
    glm::vec3 dir = target - position();
    // A target at the object's own position gives no direction to normalize, so the rotation stays
    // as it was.
    if (glm::length(dir) < 1e-6f) return;
    setRotation(glm::quatLookAt(glm::normalize(dir), worldUp));
}

void Transform::rotate(glm::vec3 eulerDegrees) {
    written();
    // Multiplying on the right turns the object about its own current axes, not its parent's.
    localRotation_ = glm::normalize(localRotation_ * glm::quat(glm::radians(eulerDegrees)));
    changed(false);
}

void Transform::setParent(Transform* parent, bool keepWorld) {
    if (parent == this) {
        Log::error(fmt::format("\"{}\" cannot become a child of itself", owner_.path()));
        return;
    }
    // Such a parent would close a loop, and the walks up parent_ would never end.
    if (parent && parent->isChildOf(this)) {
        Log::error(fmt::format("\"{}\" cannot become a child of its own descendant \"{}\"", owner_.path(),
                               parent->owner_.path()));
        return;
    }
    // A dying tree skips the queue and reaches the refusal below, unless the requested parent is
    // already the current one, which passes silently.
    const bool dying = inTreeBeingDestroyed();
    // Leaving a list the engine is walking would shift the siblings behind this one past the walk.
    // Further moves of this object asked meanwhile wait too, so its moves keep their order.
    if (parent_ && parent_->walks_ > 0 && !dying) {
        owner_.engine_.deferParent(*this, parent, keepWorld);
        return;
    }
    // Tested after the deferral: while moves are waiting, a request for the current parent must be
    // queued too, as an earlier one may change the parent first.
    if (parent == parent_) return;
    if (dying) {
        Log::error(fmt::format("\"{}\" cannot change parent: its tree is being destroyed", owner_.path()));
        return;
    }
    written();
    // World values and the watcher count have to be read while the old parent is still linked;
    // once parent_ changes they would come from the new chain.
    glm::vec3 worldPos = position();
    glm::quat worldRot = rotation();
    glm::vec3 worldScale = lossyScale();
    const int watched = static_cast<int>(watchedBelow_);
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
        if (watched) parent_->addWatchedBelow(-watched);
    }
    owner_.detachFromSceneRoots();
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        // Also releases any poser on the new ancestors, before their world values are read below.
        if (watched) parent_->addWatchedBelow(watched);
    } else {
        owner_.attachToSceneRoots();
    }
    if (keepWorld) {
        localPosition_ = parent_ ? parent_->inverseTransformPoint(worldPos) : worldPos;
        localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * worldRot : worldRot);
        glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // Divided per axis: world scale 6 under a parent scale of 2 is stored as 3. The floor
        // keeps a parent scale of zero from dividing by zero.
        localScale_ = worldScale / glm::max(parentScale, glm::vec3(1e-6f));
    }
    changed(true);
    owner_.engine_.hierarchyChanged();
    ++owner_.engine_.reparentVersion_;
    owner_.refreshActiveInHierarchy();
}

// Needs a poser to be set, as poser_ is not checked here. posing_ is true just while pose() runs.
void Transform::poseNow() const {
    auto& self = const_cast<Transform&>(*this); // a read is owed the values the poser holds
    self.posing_ = true;
    poser_->pose(self);
    self.posing_ = false;
}

// A null poser clears the current one and always succeeds, without the release() call that
// releasePoser makes.
bool Transform::setPoser(TransformPoser* poser, std::uint32_t key) {
    if (poser && (poser_ || watchedBelow_)) return false;
    poser_ = poser;
    poserKey_ = key;
    return true;
}

void Transform::releasePoser(bool destroyed) {
    TransformPoser* poser = poser_;
    // Cleared before the callback, so release() meets a transform that no longer has a poser.
    poser_ = nullptr;
    poser->release(*this, destroyed);
}

void Transform::setWatcher(TransformWatcher* watcher) {
    // Counts only the step between no watcher and one; swapping one watcher for another leaves the
    // ancestors' counts alone.
    if ((watcher_ != nullptr) != (watcher != nullptr)) addWatchedBelow(watcher ? 1 : -1);
    watcher_ = watcher;
}

// Tells this transform's watcher first, then goes down only into children with a nonzero count, so
// an unwatched subtree costs one test.
void Transform::notifyWatchers(bool reparented) {
    if (watcher_) watcher_->transformChanged(*this, reparented);
    for (Transform* child : children_)
        if (child->watchedBelow_) child->notifyWatchers(reparented);
}

void Transform::addWatchedBelow(int delta) {
    for (Transform* t = this; t; t = t->parent_) {
        // A watcher below must hear of every change of this one as it happens.
        if (delta > 0 && t->poser_) t->releasePoser(false);
        t->watchedBelow_ += delta;
    }
}

// Takes one name per turn: "Body/Head" looks for Body among the children, then Head under it. The
// first sibling with a matching name is taken, with no return to a later namesake if the rest of
// the path fails. An empty path gives this transform, and a trailing slash is ignored.
Transform* Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->owner_.name() == name) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

bool Transform::inTreeBeingDestroyed() const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t->owner_.isDestroying()) return true;
    return false;
}

// Starts at this transform, so it is true for the transform itself; a null ancestor gives false.
bool Transform::isChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

// Searches the parent's list, so the cost grows with the number of siblings; a root gives 0.
int Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

} // namespace engine
