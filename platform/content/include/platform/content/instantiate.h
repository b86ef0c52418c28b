#pragma once
#include <glm/gtc/quaternion.hpp>

#include <string>

namespace engine {

class GameObject;
class Template;
class Transform;

/// Builds a copy of a template in the current engine's active scene (or under parent), its
/// inner references pointing into the copy. Throws ContentError on bad content, keeping nothing.
GameObject* instantiate(const Template& source, Transform* parent = nullptr);
GameObject* instantiate(const Template& source, glm::vec3 position, glm::quat rotation, Transform* parent = nullptr);
/// Copies a live object tree with its components' fields, remapping references inside the copy.
GameObject* instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* instantiate(const GameObject& original, glm::vec3 position, glm::quat rotation,
                        Transform* parent = nullptr);

/// Builds a scene file of the resources folder now, replacing the active scene; throws
/// ContentError on bad content.
void loadSceneFile(const std::string& path, const std::string& name, int buildIndex);

} // namespace engine
