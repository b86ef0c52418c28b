#include "platform/effects/particle_system.h"

#include "platform/content/type_registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

SPIDER_COMPONENT(ParticleSystem);

namespace {
constexpr float kStandardGravity = 9.81f;
// A cycle shorter than this would make a looping system spin through cycles within one frame.
constexpr double kShortestCycle = 1e-3;
} // namespace

void ParticleBurst::visitFields(Fields& f) {
    f("time", time)("count", count, Limits{0, ParticleSystem::kParticleLimit});
}

void ParticleSystem::visitFields(Fields& f) {
    f("duration", duration)("looping", looping)("startLifetime", startLifetime)("startSpeed", startSpeed);
    f("startSize", startSize)("startColor", startColor)("emissionRate", emissionRate, Limits{0, kMaxEmissionRate});
    f("bursts", bursts)("shapeRadius", shapeRadius)("gravity", gravity)("simulationSpace", simulationSpace);
    f("maxParticles", maxParticles, Limits{0, kParticleLimit})("playOnAwake", playOnAwake);
}

void ParticleSystem::onCreate() {
    if (duration < kShortestCycle)
        Log::error(fmt::format("ParticleSystem of \"{}\": duration must be above 0, found {}; using {} s", name(),
                               duration, kShortestCycle));
    if (maxParticles < 0 || maxParticles > kParticleLimit)
        Log::error(fmt::format("ParticleSystem of \"{}\": maxParticles must be 0 to {}, found {}", name(),
                               kParticleLimit, maxParticles));
    reserveBuffer();
}

void ParticleSystem::reserveBuffer() {
    capacity_ = std::clamp(maxParticles, 0, kParticleLimit);
    if (particles_.size() > static_cast<std::size_t>(capacity_)) particles_.resize(capacity_);
    particles_.reserve(capacity_);
}

void ParticleSystem::onEnable() {
    if (playOnAwake) play();
}

void ParticleSystem::onDisable() {
    stop();
    clear();
}

void ParticleSystem::play() {
    if (playing_) return;
    // Game code may have changed the capacity since creation; resize here, never mid-frame.
    if (std::clamp(maxParticles, 0, kParticleLimit) != capacity_) reserveBuffer();
    playing_ = emitting_ = true;
    time_ = 0.0;
    rateCarry_ = 0.0;
}

void ParticleSystem::stop() { playing_ = emitting_ = false; }

void ParticleSystem::clear() { particles_.clear(); }

glm::mat4 ParticleSystem::simulationToWorld() const {
    return simulationSpace == SimulationSpace::Local ? transform().localToWorld() : glm::mat4(1.0f);
}

glm::vec3 ParticleSystem::gravityInSimulationSpace() const {
    glm::vec3 pull(0.0f, -kStandardGravity * gravity, 0.0f);
    if (simulationSpace == SimulationSpace::Local) pull = transform().inverseTransformDirection(pull);
    return pull;
}

void ParticleSystem::onLateUpdate() {
    if (isAlive()) simulate(time().deltaTime);
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0.0f) return;
    const glm::vec3 pull = gravityInSimulationSpace();
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            p = particles_.back(); // swap-remove keeps the buffer dense without shifting
            particles_.pop_back();
            continue;
        }
        p.position += p.velocity * dt + 0.5f * pull * dt * dt;
        p.velocity += pull * dt;
        ++i;
    }
    if (emitting_) emitOver(dt);
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

// Walks this frame's dt through the cycle, emitting bursts whose time falls in it and the rate's
// share of it. A particle emitted partway through the frame is aged by the rest of the frame, so
// lifetimes and positions do not depend on the frame rate.
void ParticleSystem::emitOver(double dt) {
    const double cycle = std::max<double>(duration, kShortestCycle);
    const double rate = std::max(0.0f, emissionRate);
    const glm::vec3 pull = gravityInSimulationSpace();
    const glm::vec3 origin = simulationSpace == SimulationSpace::World ? transform().position() : glm::vec3(0.0f);
    double left = dt;
    while (left > 0.0 && emitting_) {
        const double from = std::min(time_, cycle); // game code may have shortened the cycle
        const double to = std::min(cycle, from + left);
        left -= to - from;
        for (const ParticleBurst& burst : bursts) {
            if (burst.time < from || burst.time >= to) continue;
            const float age = static_cast<float>(to - burst.time + left);
            for (int n = 0; n < burst.count && !full(); ++n) spawn(age, origin, pull);
        }
        if (rate > 0.0) {
            rateCarry_ += rate * (to - from);
            while (rateCarry_ >= 1.0) {
                if (full()) { // what a full buffer would drop anyway, without a step for each
                    rateCarry_ = std::fmod(rateCarry_, 1.0);
                    break;
                }
                rateCarry_ -= 1.0;
                spawn(static_cast<float>(rateCarry_ / rate + left), origin, pull);
            }
        }
        time_ = to;
        if (time_ < cycle) continue;
        if (looping) time_ = 0.0;
        else emitting_ = false;
    }
}

void ParticleSystem::spawn(float age, glm::vec3 origin, glm::vec3 pull) {
    if (full() || age >= startLifetime) return;
    RandomSource& rng = random();
    const float z = rng.range(-1.0f, 1.0f);
    const float angle = rng.range(0.0f, glm::two_pi<float>());
    const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    const glm::vec3 direction(ring * std::cos(angle), ring * std::sin(angle), z);
    // The cube root spreads points evenly through the sphere's volume rather than bunching at its centre.
    const float distance = std::max(0.0f, shapeRadius) * std::cbrt(rng.value());
    Particle p;
    p.velocity = direction * startSpeed;
    p.position = origin + direction * distance + p.velocity * age + 0.5f * pull * age * age;
    p.velocity += pull * age;
    p.size = startSize;
    p.color = startColor;
    p.age = age;
    p.lifetime = startLifetime;
    particles_.push_back(p);
}

} // namespace engine
