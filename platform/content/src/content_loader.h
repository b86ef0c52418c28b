// Private to platform/content: its own sources (and its tests) include this; nothing else can.
#pragma once
#include "platform/content/json_fields.h"

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine {

class Engine;
class GameObject;
class Template;
class Transform;

/// Builds objects from content: a scene file, a template instance or a copy of a live object.
/// Everything is built and every reference resolved before any component's onCreate runs; on bad
/// content nothing built is kept and a ContentError names the place.
class ContentLoader {
public:
    explicit ContentLoader(Engine& engine) : engine_(engine) {}

    /// Builds a scene file's "objects" into the active scene.
    void buildScene(const nlohmann::json& scene, const std::string& file);
    GameObject* instantiate(const Template& source, Transform* parent, const glm::vec3* position,
                            const glm::quat* rotation);
    GameObject* copy(const GameObject& original, Transform* parent, const glm::vec3* position,
                     const glm::quat* rotation);

private:
    GameObject* buildObject(const nlohmann::json& json, Transform* parent, GameObject* scope, const std::string& file,
                            const std::string& parentPath, bool templateRoot = false);
    GameObject* buildTemplateInstance(const nlohmann::json& json, Transform* parent, GameObject* scope,
                                      const std::string& file, const std::string& parentPath);
    void readComponent(GameObject& object, const nlohmann::json& json, GameObject* scope);
    void resolveFixups(const std::string& file);
    void discard();
    GameObject* copyTree(const GameObject& source, Transform* parent);

    Engine& engine_;
    std::vector<RefFixup> fixups_;
    std::vector<GameObject*> builtRoots_;
    int depth_ = 0;
    std::vector<std::pair<HandleId, HandleId>> objectMap_, componentMap_;
};

/// Reads a transform's placement keys ("position", "rotation" in degrees, "scale") from JSON.
void readPlacement(const nlohmann::json& json, Transform& transform);

} // namespace engine
