/*
 * Makes objects from templates or from existing objects, and loads scenes, by handing each request
 * to a temporary ContentLoader on the current engine. Overloads without a position pass null for
 * both position and rotation.
 */
#include "platform/content/instantiate.h"

#include "content_loader.h"
#include "platform/content/asset.h"
#include "platform/content/template.h"
#include "platform/engine/engine.h"

#include <nlohmann/json.hpp>

namespace engine {

GameObject* instantiate(const Template& source, Transform* parent) {
    return ContentLoader(current()).instantiate(source, parent, nullptr, nullptr);
}

GameObject* instantiate(const Template& source, glm::vec3 position, glm::quat rotation, Transform* parent) {
    return ContentLoader(current()).instantiate(source, parent, &position, &rotation);
}

GameObject* instantiate(const GameObject& original, Transform* parent) {
    return ContentLoader(current()).copy(original, parent, nullptr, nullptr);
}

GameObject* instantiate(const GameObject& original, glm::vec3 position, glm::quat rotation, Transform* parent) {
    return ContentLoader(current()).copy(original, parent, &position, &rotation);
}

void loadSceneFile(const std::string& path, const std::string& name, int buildIndex) {
    // Reading comes before the replacement, so a read that throws leaves the active scene in
    // place. The shared pointer keeps the parsed JSON alive until the scene is built.
    const std::shared_ptr<const nlohmann::json> json = assets().readScene(path);
    current().replaceActiveScene(name, buildIndex);
    ContentLoader(current()).buildScene(*json, assets().fileOf(path, ".json"));
}

} // namespace engine
