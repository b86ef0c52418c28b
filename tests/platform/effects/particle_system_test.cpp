/*
 * Drives particle systems through frames of fixed length and checks counts, ages and positions
 * against values worked out by hand. It covers emission by rate and burst, the end of an effect,
 * motion in local and world space, repeatability, and the limits on content and buffer size. The
 * tests set up a system, play it and step frames, because particles appear during a frame and not
 * in play().
 */
#include "platform/effects.h"
#include "tests/support/engine_fixture.h"

#include <vector>

using namespace engine;

namespace {

// A step of 1/8 s is exact in binary, so ages reach a lifetime on a known frame.
constexpr float kStep = 0.125f;

class ParticleSystemTest : public EngineTest {
protected:
    // The object is inactive while the component is added, so playOnAwake is already set when
    // activation wakes it. The rate is zeroed so that a test gets only the particles it asks for.
    ParticleSystem* makeSystem(bool playOnAwake = false) {
        GameObject* o = engine().createObject("Sparks");
        o->setActive(false);
        auto* ps = o->addComponent<ParticleSystem>();
        ps->playOnAwake = playOnAwake;
        ps->emissionRate = 0.0f;
        o->setActive(true);
        return ps;
    }
};

TEST_F(ParticleSystemTest, ABurstGivesItsCountAndItsParticlesDieAfterTheirLifetime) {
    ParticleSystem* ps = makeSystem();
    ps->looping = false;
    ps->duration = 0.25f;
    ps->startLifetime = 0.5f;
    ps->bursts = {{0.0f, 25}};
    ps->play();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0) << "emission happens in the frame's late step";
    frames(1, kStep);
    EXPECT_EQ(ps->particleCount(), 25);
    // The burst is due at time 0 and the frame ends at 0.125 s, so its particles have already aged
    // by a whole step.
    EXPECT_FLOAT_EQ(ps->particles()[0].age, kStep);
    // Now at 0.375 s: past the 0.25 s cycle but short of the 0.5 s lifetime, which separates
    // emitting from playing.
    frames(2, kStep);
    EXPECT_EQ(ps->particleCount(), 25);
    EXPECT_FALSE(ps->isEmitting()) << "the 0.25 s cycle is over";
    EXPECT_TRUE(ps->isPlaying()) << "still playing while particles live";
    frames(1, kStep);
    EXPECT_EQ(ps->particleCount(), 0) << "0.5 s after the burst";
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isAlive());
}

TEST_F(ParticleSystemTest, RateAndBurstsFillEachCycle) {
    struct Case {
        const char* what;
        float rate;
        std::vector<ParticleBurst> bursts;
        float duration;
        bool looping;
        int maxParticles;
        int expected; // after one second
    };
    // Eight frames of 1/8 s make one second. A burst of 5 on a 0.5 s loop fires at 0 and 0.5 s,
    // giving 10; the one due at 1 s is not counted yet. A 0.05 s loop starts 20 cycles in that
    // time, 2.5 per frame on average, so one step has to fire the bursts of several cycles.
    const std::vector<Case> cases = {
        {"steady rate", 10.0f, {}, 1.0f, true, 1000, 10},
        {"burst every cycle", 0.0f, {{0.0f, 5}}, 0.5f, true, 1000, 10},
        {"burst inside a single cycle", 0.0f, {{0.25f, 3}, {0.9f, 2}}, 1.0f, false, 1000, 5},
        {"burst after the cycle never fires", 0.0f, {{0.6f, 3}}, 0.5f, false, 1000, 0},
        {"rate stops with a single cycle", 4.0f, {}, 0.5f, false, 1000, 2},
        {"buffer bounds the count", 0.0f, {{0.0f, 10}}, 1.0f, false, 4, 4},
        {"a cycle shorter than a frame", 0.0f, {{0.0f, 1}}, 0.05f, true, 1000, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParticleSystem* ps = makeSystem();
        ps->emissionRate = c.rate;
        ps->bursts = c.bursts;
        ps->duration = c.duration;
        ps->looping = c.looping;
        ps->maxParticles = c.maxParticles;
        // Far longer than the second simulated, so no particle dies and the count equals the
        // number emitted.
        ps->startLifetime = 10.0f;
        ps->play();
        frames(8, kStep);
        EXPECT_EQ(ps->particleCount(), c.expected);
        // Removes the system before the next case sets up its own.
        engine().destroyImmediate(&ps->gameObject());
    }
}

TEST_F(ParticleSystemTest, StopEndsEmissionButLetsParticlesLiveOutAndClearRemovesThem) {
    ParticleSystem* ps = makeSystem();
    ps->emissionRate = 8.0f;
    ps->startLifetime = 0.5f;
    ps->play();
    // At 8 per second one particle comes every 0.125 s, so these two were emitted at 0.125 s and
    // 0.25 s.
    frames(2, kStep);
    EXPECT_EQ(ps->particleCount(), 2);
    ps->stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isAlive());
    frames(3, kStep);
    EXPECT_EQ(ps->particleCount(), 1) << "no new particle; the first, emitted at 0.125 s, died at 0.625 s";
    ps->play();
    ps->clear();
    EXPECT_EQ(ps->particleCount(), 0);
    frames(1, kStep);
    EXPECT_EQ(ps->particleCount(), 1) << "play starts emitting again";
}

TEST_F(ParticleSystemTest, ParticlesFlyOutwardAndFallUnderGravity) {
    ParticleSystem* ps = makeSystem();
    ps->simulationSpace = SimulationSpace::World;
    ps->shapeRadius = 0.0f;
    ps->startSpeed = 2.0f;
    ps->gravity = 1.0f;
    ps->startLifetime = 1.0f;
    ps->bursts = {{0.0f, 50}};
    ps->transform().setPosition({0, 10, 0});
    ps->play();
    frames(4, kStep); // half a second of flight
    ASSERT_EQ(ps->particleCount(), 50);
    for (const Particle& p : ps->particles()) {
        // Taking away the speed gained by falling for 0.5 s leaves the launch velocity, whose
        // direction was random for each particle.
        const glm::vec3 launch = glm::normalize(p.velocity - glm::vec3(0, -9.81f * 0.5f, 0));
        // The exact parabola: start, plus 2 * 0.5 = 1 unit along the launch direction, minus 0.5 *
        // 9.81 * 0.25 = 1.226 of fall. Plain Euler steps of 1/8 s would miss this by far more than
        // the tolerance.
        const glm::vec3 expected =
            glm::vec3(0, 10, 0) + launch * (2.0f * 0.5f) + glm::vec3(0, -0.5f * 9.81f * 0.25f, 0);
        EXPECT_NEAR(glm::distance(p.position, expected), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::length(launch * 2.0f), 2.0f, 1e-4f);
    }
}

TEST_F(ParticleSystemTest, LocalParticlesMoveWithTheObjectAndWorldParticlesStay) {
    for (SimulationSpace space : {SimulationSpace::Local, SimulationSpace::World}) {
        ParticleSystem* ps = makeSystem();
        ps->simulationSpace = space;
        // With no radius and no speed the particle stays where it was emitted, so only the
        // object's move can change its world position.
        ps->shapeRadius = 0.0f;
        ps->startSpeed = 0.0f;
        ps->bursts = {{0.0f, 1}};
        ps->play();
        frames(1, kStep);
        ps->transform().setPosition({5, 0, 0});
        frames(1, kStep);
        const glm::vec3 world = glm::vec3(ps->simulationToWorld() * glm::vec4(ps->particles()[0].position, 1.0f));
        EXPECT_EQ(world, space == SimulationSpace::Local ? glm::vec3(5, 0, 0) : glm::vec3(0));
        engine().destroyImmediate(&ps->gameObject());
    }
}

TEST_F(ParticleSystemTest, TheSameSeedRepeatsTheSameParticles) {
    auto run = [this] {
        // Drops the engine so that the second run starts afresh instead of continuing the first
        // one's state.
        engine_.reset();
        ParticleSystem* ps = makeSystem();
        ps->emissionRate = 30.0f;
        ps->gravity = 0.5f;
        ps->play();
        frames(20, kStep / 4);
        std::vector<glm::vec3> positions;
        for (const Particle& p : ps->particles()) positions.push_back(p.position);
        return positions;
    };
    const std::vector<glm::vec3> first = run();
    // Twenty steps of 1/32 s are 0.625 s, and 30 * 0.625 = 18.75, of which only whole particles
    // are emitted. The count also guards against comparing two empty runs.
    EXPECT_EQ(first.size(), 18u);
    EXPECT_EQ(run(), first);
}

TEST_F(ParticleSystemTest, DeactivationEndsTheEffectAndPlayOnAwakeStartsItAgain) {
    ParticleSystem* ps = makeSystem(true);
    // The system is already playing, but no frame has run, so the burst at time 0 still takes
    // effect.
    ps->bursts = {{0.0f, 3}};
    EXPECT_TRUE(ps->isPlaying());
    frames(1, kStep);
    EXPECT_EQ(ps->particleCount(), 3);
    ps->gameObject().setActive(false);
    EXPECT_FALSE(ps->isAlive());
    ps->gameObject().setActive(true);
    frames(1, kStep);
    // Six would mean that the old particles had survived the deactivation.
    EXPECT_EQ(ps->particleCount(), 3) << "a fresh burst, nothing left from before";
}

TEST_F(ParticleSystemTest, AnImpossibleBufferSizeIsCutWithOneErrorLine) {
    GameObject* o = engine().createObject("Sparks");
    o->setActive(false);
    auto* ps = o->addComponent<ParticleSystem>();
    // Set while the object is inactive, so the value is in place when activation checks it.
    ps->maxParticles = -5;
    ps->playOnAwake = false;
    o->setActive(true);
    EXPECT_TRUE(logged(LogLevel::Error, "ParticleSystem of \"Sparks\": maxParticles must be 0 to 100000, found -5"));
    ps->bursts = {{0.0f, 3}};
    ps->play();
    frames(1, kStep);
    // The size was cut to 0, so even a burst of 3 finds no room.
    EXPECT_EQ(ps->particleCount(), 0);
}

// Content asking for more than a frame can do is refused at load; a rate or burst set in code
// beyond the buffer costs at most the buffer's size in a frame.
TEST_F(ParticleSystemTest, RatesCountsAndBuffersPastTheirLimitsAreRefusedOrCut) {
    // The four cases meet different limits: 1e20 breaks the general bound on numbers, 20000 passes
    // that but exceeds the field's own range, the burst count shows that nested fields are named
    // by index, and the last value does not fit in 32 bits.
    for (const auto& [field, message] : std::vector<std::pair<std::string, std::string>>{
             {R"("emissionRate": 1e20)", "numbers must lie within ±1000000, found 1e+20"},
             {R"("emissionRate": 20000)", "field \"emissionRate\": must be 0 to 10000, found 20000"},
             {R"("bursts": [{"count": 2147483647}])", "field \"bursts[0].count\": must be 0 to 100000"},
             {R"("maxParticles": 18446744073709551615)", "expected a 32-bit whole number"}}) {
        // The field is spliced into the component, and the closing text ends component, object and
        // scene in turn.
        assets.write("scenes/s.json",
                     R"({"objects": [{"name": "Sparks", "components": [{"type": "ParticleSystem", )" + field + "}]}]}");
        try {
            loadSceneFile("scenes/s", "S", 0);
            ADD_FAILURE() << field << " loads";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
    ParticleSystem* ps = makeSystem();
    ps->maxParticles = 50;
    // Set from code, these values do not pass through the content reader, so the buffer size has
    // to bound the work of a frame.
    ps->emissionRate = 1e30f;
    ps->bursts = {{0.0f, 2147483647}};
    ps->play();
    frames(2, kStep);
    EXPECT_EQ(ps->particleCount(), 50) << "a full buffer drops the rest at once";
}

} // namespace
