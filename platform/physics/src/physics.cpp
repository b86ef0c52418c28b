/*
 * Puts a checked surface over PhysicsWorld. Layer numbers are validated here because the world
 * uses them directly as array indexes and shift counts, while stepping, gravity, ray casts and
 * stats pass straight through. Layer names live only here, and layerMask turns them into the bits
 * that raycast filters by.
 */
#include "platform/physics/physics.h"

#include "physics_world.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/physics/collider.h"

namespace engine {
namespace {

bool validLayer(int layer) { return layer >= 0 && layer < Physics::kLayerCount; }

// layerName returns a reference, so an invalid layer needs a string that outlives the call.
const std::string& noName() {
    static const std::string empty;
    return empty;
}

} // namespace

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
// Requires collider to be set, as it is in hits returned by raycast.
Transform& RaycastHit::transform() const { return collider->transform(); }

Physics::Physics(Engine&) : world_(std::make_unique<PhysicsWorld>()) {}

Physics::~Physics() = default;

void Physics::setLayersCollide(int a, int b, bool collide) {
    if (!validLayer(a) || !validLayer(b)) {
        Log::error(fmt::format("Physics layers {} and {}: layers are 0..31", a, b));
        return;
    }
    world_->setLayersCollide(a, b, collide);
}

bool Physics::layersCollide(int a, int b) const {
    return validLayer(a) && validLayer(b) && world_->layersCollide(a, b);
}

void Physics::setLayerName(int layer, std::string name) {
    if (!validLayer(layer)) {
        Log::error(fmt::format("Physics layer {} cannot be named \"{}\": layers are 0..31", layer, name));
        return;
    }
    names_[layer] = std::move(name);
}

const std::string& Physics::layerName(int layer) const { return validLayer(layer) ? names_[layer] : noName(); }

int Physics::nameToLayer(std::string_view name) const {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    // When two layers share a name, the lower number wins.
    for (int i = 0; i < kLayerCount; ++i)
        if (names_[i] == name) return i;
    return -1;
}

std::uint32_t Physics::layerMask(std::initializer_list<std::string_view> names) const {
    std::uint32_t mask = 0;
    // Names on layers 3 and 5 give 8 | 32 = 40; the -1 of an unknown name must not reach the
    // shift.
    for (std::string_view n : names)
        if (int layer = nameToLayer(n); layer >= 0) mask |= 1u << layer;
    return mask;
}

glm::vec3 Physics::gravity() const { return world_->gravity(); }
void Physics::setGravity(glm::vec3 gravity) { world_->setGravity(gravity); }

std::optional<RaycastHit> Physics::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                           std::uint32_t layerMask, bool hitTriggers) const {
    return world_->raycast(origin, direction, maxDistance, layerMask, hitTriggers);
}

PhysicsStats Physics::stats() const { return world_->stats(); }

void Physics::fixedStep(float dt) { world_->step(dt); }
// The true call only starts deferring leaf removal; the tree is rebuilt by the matching false
// call, so the two must be paired.
void Physics::sceneTearDown(bool starting) { world_->bulkRemoval(starting); }

Physics& physics() { return current().service<Physics>(); }

} // namespace engine
