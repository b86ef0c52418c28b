#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Transform;

/// Told when the world placement of a transform it watches changes (the physics world keeps its
/// copy of collider poses this way instead of reading every transform every step).
class TransformWatcher {
public:
    /// t's own local values or a parent's changed, or t or a parent got a new parent
    /// (reparented). Called from inside the setter: keep it cheap and change no transform.
    virtual void transformChanged(Transform& t, bool reparented) = 0;

protected:
    ~TransformWatcher() = default;
};

/// Placement of a game object: local position, rotation and scale under an optional parent.
/// World values are derived from the parent chain on every read. Axes: +X right, +Y up, -Z forward.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    glm::vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(glm::vec3 p) {
        localPosition_ = p;
        changed(false);
    }
    glm::quat localRotation() const { return localRotation_; }
    void setLocalRotation(glm::quat q) {
        localRotation_ = glm::normalize(q);
        changed(false);
    }
    glm::vec3 localScale() const { return localScale_; }
    void setLocalScale(glm::vec3 s) {
        localScale_ = s;
        changed(false);
    }
    /// Local rotation as Euler angles in degrees (X, then Y, then Z).
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(glm::vec3 degrees);

    glm::vec3 position() const;
    void setPosition(glm::vec3 world);
    glm::quat rotation() const;
    void setRotation(glm::quat world);
    glm::vec3 eulerAngles() const;
    void setEulerAngles(glm::vec3 degrees);
    /// World scale, ignoring any skew from rotated non-uniform parents.
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, -1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    glm::mat4 localMatrix() const;
    /// Local-to-world matrix; walks the parent chain (cost grows with depth).
    glm::mat4 localToWorld() const;
    glm::mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
    glm::vec3 transformPoint(glm::vec3 local) const;
    glm::vec3 inverseTransformPoint(glm::vec3 world) const;
    glm::vec3 transformDirection(glm::vec3 local) const { return rotation() * local; }
    glm::vec3 inverseTransformDirection(glm::vec3 world) const { return glm::inverse(rotation()) * world; }

    /// Turns the object so its forward axis points at target.
    void lookAt(glm::vec3 target, glm::vec3 worldUp = {0, 1, 0});
    void translate(glm::vec3 worldDelta) { setPosition(position() + worldDelta); }
    void rotate(glm::vec3 eulerDegrees);

    Transform* parent() const { return parent_; }
    /// Re-parents; keepWorld keeps the world placement, otherwise the local values stay as they are.
    /// A null parent makes the object a root of its scene. Refused with an error line when parent
    /// is this transform or below it, or while the object's tree is being destroyed (it goes with
    /// its tree). While the engine walks the current parent's children (enabling or disabling
    /// them), the move waits for the end of that walk, so every sibling is reached once.
    void setParent(Transform* parent, bool keepWorld = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int index) const { return children_.at(index); }
    const std::vector<Transform*>& children() const { return children_; }
    /// Finds a descendant by a slash-separated path of names ("Body/Head"); nullptr if absent.
    Transform* find(std::string_view path) const;
    bool isChildOf(const Transform* ancestor) const;
    int siblingIndex() const;
    Transform* root();

    /// Tells watcher whenever this transform's world placement changes: its own local values, a
    /// parent's, or a new parent. One watcher per transform; nullptr stops it. While any
    /// transform below a changed one is watched, the change walks down to it; otherwise a
    /// change costs one test.
    void setWatcher(TransformWatcher* watcher);
    TransformWatcher* watcher() const { return watcher_; }

private:
    friend class GameObject;
    friend class Engine;
    void changed(bool reparented) {
        if (watchedBelow_) notifyWatchers(reparented);
    }
    void notifyWatchers(bool reparented);
    /// Adds delta to the watched count of this transform and every parent.
    void addWatchedBelow(int delta);
    bool inTreeBeingDestroyed() const;
    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1.0f};
    TransformWatcher* watcher_ = nullptr;
    std::uint32_t watchedBelow_ = 0; ///< watched transforms in this subtree, this one included
    std::uint16_t walks_ = 0;        ///< engine walks of children_ in progress
};

} // namespace engine
