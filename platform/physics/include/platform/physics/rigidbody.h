#pragma once
#include "platform/content/fields.h"
#include "platform/engine/component.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace engine {

class PhysicsWorld;

/// Axes a body may not move along or turn about; combine with | and test with &.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
inline RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
inline RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
inline RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<int>(a) & static_cast<int>(RigidbodyConstraints::FreezeAll));
}
/// True when every axis of `what` is frozen in `set`.
inline bool hasConstraint(RigidbodyConstraints set, RigidbodyConstraints what) { return (set & what) == what; }
/// Content files name one value; the combined names cover the common sets.
inline const EnumInfo& enumInfo(RigidbodyConstraints) {
    static const EnumInfo info{{{"None", 0},
                                {"FreezePositionX", 2},
                                {"FreezePositionY", 4},
                                {"FreezePositionZ", 8},
                                {"FreezeRotationX", 16},
                                {"FreezeRotationY", 32},
                                {"FreezeRotationZ", 64},
                                {"FreezePosition", 14},
                                {"FreezeRotation", 112},
                                {"FreezeAll", 126}}};
    return info;
}

/// How addForce and addTorque treat their amount.
enum class ForceMode {
    Force,          ///< mass · distance / s², applied over the next physics step
    Acceleration,   ///< distance / s², over the next step, whatever the mass
    Impulse,        ///< mass · distance / s, at once
    VelocityChange, ///< distance / s, at once, whatever the mass
};

/// A physics body on its object: its colliders and those of children without a nearer body move
/// with it. Dynamic (the default) bodies fall, collide and are pushed, and the world writes their
/// pose back to the transform after each step; kinematic ones move only when code moves their
/// transform and push dynamic ones. Destroying or disabling the component removes the body; its
/// colliders become static (or join a body further up).
class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    float mass() const { return mass_; }
    /// Sets the mass in kilograms; values below 1e-7 are raised to it.
    void setMass(float mass);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    /// Switches between kinematic and dynamic; the velocity is kept when it becomes dynamic.
    void setIsKinematic(bool kinematic);
    RigidbodyConstraints constraints() const { return constraints_; }
    /// Frozen axes: a dynamic body keeps its position and rotation on them.
    void setConstraints(RigidbodyConstraints constraints);

    /// World velocity in units per second (the last set value while kinematic).
    glm::vec3 velocity() const;
    /// Sets the velocity; frozen axes stay at zero. Wakes the body.
    void setVelocity(glm::vec3 velocity);
    /// World angular velocity in radians per second.
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(glm::vec3 velocity);
    /// Pushes the body through its centre; ignored while kinematic. Wakes the body.
    void addForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    /// Turns the body about its centre; ignored while kinematic. Wakes the body.
    void addTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);

    /// True while a dynamic body rests and is left out of the simulation.
    bool isSleeping() const;
    /// Brings a resting body back into the simulation.
    void wakeUp();

    void visitFields(Fields& f) override;
    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    float mass_ = 1.0f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    glm::vec3 velocity_{0.0f};        ///< kept while no simulated body exists
    glm::vec3 angularVelocity_{0.0f}; ///< kept while no simulated body exists
    PhysicsWorld* world_ = nullptr;   ///< set while registered
    std::uint32_t record_ = 0;        ///< its slot in the world while registered
};

} // namespace engine
