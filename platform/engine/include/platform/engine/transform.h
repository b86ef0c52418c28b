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

/// Holds a transform's local values for it while nobody looks: something whose values follow a
/// clock (an endless looping tween) writes them only when a getter of the transform is reached,
/// so a transform nobody reads costs nothing per frame and one that is read reads what the clock
/// gives. Anyone else writing the transform ends it (the values are first brought up to date), so
/// writes keep their order. Only a transform with no watcher at or below it is posed this way,
/// since a watcher is told of changes as they happen.
class TransformPoser {
public:
    /// Brings t's local values to what they are now, through t's setters (which do not call back
    /// while it is posing). Called from inside a getter or setter of t: change no other transform.
    virtual void pose(Transform& t) = 0;
    /// t stops being posed on demand: it is being destroyed, someone else writes it, or a watcher
    /// now needs its changes as they happen. After a last pose (none when destroyed) the values
    /// are stepped as before.
    virtual void release(Transform& t, bool destroyed) = 0;

protected:
    ~TransformPoser() = default;
};

/// Placement of a game object: local position, rotation and scale under an optional parent.
/// World values are derived from the parent chain on every read. Axes: +X right, +Y up, -Z forward.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    ~Transform() {
        if (poser_) releasePoser(true);
    }
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    glm::vec3 localPosition() const {
        posed();
        return localPosition_;
    }
    void setLocalPosition(glm::vec3 p) {
        written();
        localPosition_ = p;
        changed(false);
    }
    glm::quat localRotation() const {
        posed();
        return localRotation_;
    }
    void setLocalRotation(glm::quat q) {
        written();
        localRotation_ = glm::normalize(q);
        changed(false);
    }
    glm::vec3 localScale() const {
        posed();
        return localScale_;
    }
    void setLocalScale(glm::vec3 s) {
        written();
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

    /// Lets poser hold this transform's local values (see TransformPoser) until a write of them
    /// from anyone else. Refused (false) while another poser holds it or a watcher is at or below
    /// it. nullptr ends it without a last pose.
    bool setPoser(TransformPoser* poser, std::uint32_t key = 0);
    TransformPoser* poser() const { return poser_; }
    /// What the poser asked to be given back with this transform (its own slot for it).
    std::uint32_t poserKey() const { return poserKey_; }

private:
    friend class GameObject;
    friend class Engine;
    void changed(bool reparented) {
        if (watchedBelow_) notifyWatchers(reparented);
    }
    void notifyWatchers(bool reparented);
    /// Lets the poser write the values it holds before they are read or overwritten; the setters
    /// it calls meanwhile do not call it again.
    void posed() const {
        if (poser_ && !posing_) poseNow();
    }
    /// Before a write from anyone but the poser: the poser brings the values up to date and lets go.
    void written() {
        if (poser_ && !posing_) releasePoser(false);
    }
    void poseNow() const;
    void releasePoser(bool destroyed);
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
    TransformPoser* poser_ = nullptr;
    std::uint32_t poserKey_ = 0;
    std::uint32_t watchedBelow_ = 0; ///< watched transforms in this subtree, this one included
    std::uint16_t walks_ = 0;        ///< engine walks of children_ in progress
    bool posing_ = false;            ///< the poser is writing the values it held
};

} // namespace engine
