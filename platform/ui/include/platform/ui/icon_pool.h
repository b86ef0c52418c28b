#pragma once
#include "platform/content/asset.h"
#include "platform/engine/handle.h"
#include "platform/engine/service.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <vector>

namespace engine {

class Engine;
class GameObject;
class Template;
class Transform;

/// Spawns interface icons from templates and keeps despawned ones for reuse, so a stream of
/// flying coins makes a handful of objects, not one per coin. A reused icon keeps its components'
/// state; spawning resets only its activity, parent, position, rotation and root scale. Icons
/// live in the scene they were spawned into and go with it; the pool forgets them then.
class IconPool : public Service {
public:
    explicit IconPool(Engine& engine) : engine_(engine) {}

    /// An active icon of the template at a world position and rotation, under parent when given:
    /// a despawned one when there is one, else a new instance (whose widget keeps that placement,
    /// see RectTransform::takePlacementFromTransform). nullptr, with an error line, for an empty
    /// template; a broken template throws ContentError. O(templates + despawned of that template).
    GameObject* spawn(const AssetRef<Template>& icon, glm::vec3 position, glm::quat rotation = {1, 0, 0, 0},
                      Transform* parent = nullptr);
    /// Deactivates a spawned icon and keeps it for reuse. An object the pool did not spawn is
    /// destroyed with a warning; one already despawned is left alone with a warning. O(live icons).
    void despawn(GameObject* icon);
    /// Despawned icons of the template waiting for reuse.
    int available(const AssetRef<Template>& icon) const;
    /// Icons of the template ever instantiated by the pool and still alive.
    int alive(const AssetRef<Template>& icon) const;

private:
    struct Kind {
        std::shared_ptr<Template> source;
        glm::vec3 scale{1.0f};
        std::vector<Ref<GameObject>> idle;
        std::vector<Ref<GameObject>> all;
    };
    struct Live {
        Ref<GameObject> object;
        std::size_t kind;
    };
    Kind* kindOf(const Template* source);
    const Kind* kindOf(const Template* source) const;

    Engine& engine_;
    std::vector<Kind> kinds_;
    std::vector<Live> live_;
};

/// The current engine's icon pool.
IconPool& iconPool();

} // namespace engine
