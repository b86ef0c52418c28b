#pragma once
#include "platform/engine/service.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Collider;
class Engine;
class PhysicsWorld;
class Rigidbody;
class Transform;

/// What a ray cast hit. The pointers are valid until objects are next destroyed.
struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};  ///< where the ray met the surface, in world space
    glm::vec3 normal{0.0f}; ///< the surface normal there, facing the ray's origin
    float distance = 0.0f;  ///< from the origin to point
    /// The collider's body, or nullptr for a static collider.
    Rigidbody* rigidbody() const;
    Transform& transform() const;
};

/// Counts of what the world holds, for tests and benchmarks.
struct PhysicsStats {
    int colliders = 0;     ///< registered (enabled and active) colliders
    int resting = 0;       ///< in the resting tree, out of the per-step work
    int awake = 0;         ///< moved recently, tested against the resting tree when they move
    int dynamicBodies = 0; ///< simulated by the dynamics world
    int overlaps = 0;      ///< trigger pairs currently touching
};

/// The physics world as an engine kind: it steps once per physics step (after the components'
/// onFixedStep), then sends trigger enter/exit and collision enter to both objects of each pair.
/// Collision layers (0..31) decide which colliders meet; by default all do.
class Physics : public Service {
public:
    static constexpr int kLayerCount = 32;
    static constexpr std::uint32_t kAllLayers = 0xffffffffu;

    explicit Physics(Engine& engine);
    ~Physics() override;

    /// Lets colliders on layers a and b meet or not (both orders). Out-of-range layers are
    /// refused with an error line.
    void setLayersCollide(int a, int b, bool collide);
    bool layersCollide(int a, int b) const;
    /// Names a layer for content and masks ("Player"); an empty name clears it.
    void setLayerName(int layer, std::string name);
    /// The layer's name, empty when it has none.
    const std::string& layerName(int layer) const;
    /// The layer with that name, or -1.
    int nameToLayer(std::string_view name) const;
    /// The mask with the bits of the named layers set; unknown names add nothing.
    std::uint32_t layerMask(std::initializer_list<std::string_view> names) const;

    glm::vec3 gravity() const;
    void setGravity(glm::vec3 gravity);

    /// The nearest collider the ray meets within maxDistance on the layers of layerMask
    /// (triggers only when hitTriggers). direction need not be unit length; a zero direction
    /// hits nothing. Cost grows with the colliders the ray passes near, not with all of them.
    std::optional<RaycastHit> raycast(glm::vec3 origin, glm::vec3 direction,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      std::uint32_t layerMask = kAllLayers, bool hitTriggers = true) const;

    PhysicsStats stats() const;

    /// Steps the world: moved colliders are re-tested, dynamic bodies simulated, events sent.
    void fixedStep(float dt) override;
    /// While a scene goes, its resting colliders leave the resting tree together: the tree is
    /// built again from those that stay, in O(N log N), instead of losing one leaf at a time.
    void sceneTearDown(bool starting) override;

    /// The world behind this interface; used by colliders and bodies.
    PhysicsWorld& world() { return *world_; }

private:
    std::unique_ptr<PhysicsWorld> world_;
    std::array<std::string, kLayerCount> names_;
};

/// The current engine's physics world (made on first use).
Physics& physics();

} // namespace engine
