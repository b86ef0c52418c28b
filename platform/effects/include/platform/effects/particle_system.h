#pragma once
#include "platform/content/fields.h"
#include "platform/engine/component.h"

#include <glm/glm.hpp>

#include <span>
#include <vector>

namespace engine {

/// A number of particles emitted at once, `time` seconds into each cycle.
struct ParticleBurst {
    float time = 0.0f;
    int count = 30;
    void visitFields(Fields& f);
};

/// Where live particles are kept: relative to the object (they move with it) or in the world
/// (they stay where they were emitted).
enum class SimulationSpace { Local, World };
inline const EnumInfo& enumInfo(SimulationSpace) {
    static const EnumInfo info{{{"Local", 0}, {"World", 1}}};
    return info;
}

/// One live particle. Positions and velocities are in the system's simulation space.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float size = 1.0f;
    Color color;
    float age = 0.0f;      ///< seconds since it was emitted
    float lifetime = 1.0f; ///< it dies when its age reaches this
};

/// Emits particles from a sphere of `shapeRadius` around its object, straight outward at
/// `startSpeed`, by a steady rate and by bursts within each cycle of `duration` seconds, and
/// moves them on the CPU under gravity until their lifetime ends. Runs on scaled time in the late
/// step, drawing directions from the engine's random source, so runs repeat exactly. Live
/// particles sit in a buffer of `maxParticles` made at creation: emission beyond it is dropped
/// and no frame allocates. Deactivating the object ends the effect and clears its particles.
class ParticleSystem : public Component {
public:
    /// Largest buffer a system may ask for; larger requests are cut to it with an error line.
    static constexpr int kParticleLimit = 100000;
    /// Most particles a second `emissionRate` may ask for.
    static constexpr double kMaxEmissionRate = 10000;

    float duration = 5.0f; ///< seconds of one emission cycle
    bool looping = true;   ///< start a new cycle when one ends; otherwise stop emitting
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor;
    float emissionRate = 10.0f; ///< particles per second over the cycle
    std::vector<ParticleBurst> bursts;
    float shapeRadius = 1.0f; ///< emitted from anywhere inside this sphere; 0 is a point
    float gravity = 0.0f;     ///< multiples of 9.81 m/s² pulling down in world space
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 1000;
    bool playOnAwake = true;

    void visitFields(Fields& f) override;

    /// Starts emitting from the start of a cycle; does nothing while already playing. Particles
    /// still alive from before stay.
    void play();
    /// Stops emitting; live particles carry on until their lifetime ends.
    void stop();
    /// Removes every live particle at once.
    void clear();
    /// True from play() until stop(), or until a non-looping system has emitted its cycle and its
    /// last particle has died.
    bool isPlaying() const { return playing_; }
    /// True while a cycle is running and emitting.
    bool isEmitting() const { return emitting_; }
    /// True while playing or while any particle is alive.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    /// Seconds into the current cycle.
    float cycleTime() const { return static_cast<float>(time_); }
    /// The live particles, in no particular order. Valid until the next frame's late step.
    std::span<const Particle> particles() const { return particles_; }
    /// Maps simulation space to world space: the object's matrix for Local, identity for World.
    glm::mat4 simulationToWorld() const;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onLateUpdate() override;

private:
    void reserveBuffer();
    void simulate(float dt);
    void emitOver(double dt);
    void spawn(float age, glm::vec3 origin, glm::vec3 pull);
    bool full() const { return particles_.size() >= static_cast<std::size_t>(capacity_); }
    glm::vec3 gravityInSimulationSpace() const;

    std::vector<Particle> particles_;
    int capacity_ = 0;
    double time_ = 0.0;
    double rateCarry_ = 0.0;
    bool playing_ = false;
    bool emitting_ = false;
};

} // namespace engine
