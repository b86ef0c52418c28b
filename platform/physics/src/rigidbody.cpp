/*
 * Keeps a body's settings and passes each change on to the physics world while world_ is set.
 * Without a world, velocities are stored in and read from the component's own fields, while forces
 * and torques are dropped. Setters store the new value before telling the world, because the
 * settings calls hand over only the body and not what changed.
 */
#include "platform/physics/rigidbody.h"

#include "physics_world.h"
#include "platform/content/type_registry.h"
#include "platform/physics/physics.h"

namespace engine {

SPIDER_COMPONENT(Rigidbody);

namespace {
constexpr float kMinimumMass = 1e-7f;

// Relies on the three axis flags being neighbouring bits with x first: for a firstBit of 2, axis 2
// tests bit 8 and, when it is set, zeroes v.z.
glm::vec3 zeroFrozen(glm::vec3 v, RigidbodyConstraints c, int firstBit) {
    for (int axis = 0; axis < 3; ++axis)
        if (static_cast<int>(c) & (firstBit << axis)) v[axis] = 0.0f;
    return v;
}
} // namespace

Rigidbody::~Rigidbody() {
    if (world_) world_->removeBody(*this);
}

void Rigidbody::setMass(float mass) {
    mass_ = glm::max(mass, kMinimumMass);
    if (world_) world_->bodySettingsChanged(*this);
}

void Rigidbody::setUseGravity(bool use) {
    useGravity_ = use;
    if (world_) world_->bodySettingsChanged(*this);
}

void Rigidbody::setIsKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    // Both velocities are read before the flag flips and the world switches the body's kind, so
    // the fields hold the motion from just before the change.
    if (world_) velocity_ = world_->velocity(*this), angularVelocity_ = world_->angularVelocity(*this);
    isKinematic_ = kinematic;
    if (world_) world_->bodyKindChanged(*this);
}

void Rigidbody::setConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints & RigidbodyConstraints::FreezeAll;
    if (world_) world_->bodySettingsChanged(*this);
}

glm::vec3 Rigidbody::velocity() const { return world_ ? world_->velocity(*this) : velocity_; }

void Rigidbody::setVelocity(glm::vec3 velocity) {
    velocity_ = zeroFrozen(velocity, constraints_, static_cast<int>(RigidbodyConstraints::FreezePositionX));
    if (world_) world_->setVelocity(*this, velocity_);
}

glm::vec3 Rigidbody::angularVelocity() const { return world_ ? world_->angularVelocity(*this) : angularVelocity_; }

void Rigidbody::setAngularVelocity(glm::vec3 velocity) {
    angularVelocity_ = zeroFrozen(velocity, constraints_, static_cast<int>(RigidbodyConstraints::FreezeRotationX));
    if (world_) world_->setAngularVelocity(*this, angularVelocity_);
}

void Rigidbody::addForce(glm::vec3 force, ForceMode mode) {
    if (world_) world_->addForce(*this, force, mode, false);
}

void Rigidbody::addTorque(glm::vec3 torque, ForceMode mode) {
    if (world_) world_->addForce(*this, torque, mode, true);
}

bool Rigidbody::isSleeping() const { return world_ && world_->isSleeping(*this); }

void Rigidbody::wakeUp() {
    if (world_) world_->wakeUp(*this);
}

void Rigidbody::visitFields(Fields& f) {
    f("mass", mass_)("useGravity", useGravity_)("isKinematic", isKinematic_)("constraints", constraints_);
}

// visitFields hands out the members themselves, past the limits in the setters, so the mass floor
// and the constraint mask are applied again before the world gets the body.
void Rigidbody::onEnable() {
    mass_ = glm::max(mass_, kMinimumMass);
    constraints_ = constraints_ & RigidbodyConstraints::FreezeAll;
    physics().world().addBody(*this);
}

void Rigidbody::onDisable() {
    if (world_) world_->removeBody(*this);
}

} // namespace engine
