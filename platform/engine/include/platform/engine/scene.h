#pragma once
#include <string>
#include <vector>

namespace engine {

class GameObject;

/// A loaded scene: its build-list name and index and its root objects. The engine keeps one
/// active scene and one persistent scene for objects that survive loads.
class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    const std::string& name() const { return name_; }
    /// Index in the build list; -1 for the persistent scene and scenes made in code.
    int buildIndex() const { return buildIndex_; }
    const std::vector<GameObject*>& rootObjects() const { return roots_; }

private:
    friend class GameObject;
    friend class Engine;
    std::string name_;
    int buildIndex_;
    std::vector<GameObject*> roots_;
};

} // namespace engine
