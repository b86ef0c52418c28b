/*
 * Builds small physics scenes for the tests and records what their colliders report. PhysicsTest
 * makes named objects, each collider from sphere() or box() sharing its object with a Listener,
 * and steps() runs the engine so that callbacks go out and land in `heard`. That list is one
 * variable for the whole program, so it is emptied before each test, and tests clear it themselves
 * between phases.
 */
#pragma once
#include "platform/physics.h"
#include "tests/support/engine_fixture.h"

#include <string>
#include <vector>

/// Every trigger and collision callback the listeners heard, as "receiver enter other".
inline std::vector<std::string> heard;

/// Writes each physics callback it receives into `heard`.
class Listener : public engine::Component {
public:
    void onTriggerEnter(engine::Collider& other) override { note("enter", other); }
    void onTriggerExit(engine::Collider& other) override { note("exit", other); }
    void onCollisionEnter(engine::Collider& other) override { note("collide", other); }

private:
    void note(const char* what, engine::Collider& other) { heard.push_back(name() + " " + what + " " + other.name()); }
};

/// One engine per test; a frame of 0.02 s runs exactly one physics step.
class PhysicsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        heard.clear();
    }
    // steps(50) is one second of simulated time.
    void steps(int n) { frames(n, 0.02f); }

    engine::GameObject* object(const std::string& name, glm::vec3 position, engine::Transform* parent = nullptr) {
        engine::GameObject* o = engine().createObject(name, parent);
        o->transform().setPosition(position);
        return o;
    }
    /// A listening object with a sphere collider.
    engine::SphereCollider* sphere(const std::string& name, glm::vec3 position, float radius = 0.5f,
                                   bool trigger = false, engine::Transform* parent = nullptr) {
        engine::GameObject* o = object(name, position, parent);
        o->addComponent<Listener>();
        auto* c = o->addComponent<engine::SphereCollider>();
        c->setRadius(radius);
        c->setIsTrigger(trigger);
        return c;
    }
    // `size` holds full edge lengths: a box of height 1 centred at y = -0.5 has its top at 0.
    engine::BoxCollider* box(const std::string& name, glm::vec3 position, glm::vec3 size, bool trigger = false) {
        engine::GameObject* o = object(name, position);
        o->addComponent<Listener>();
        auto* c = o->addComponent<engine::BoxCollider>();
        c->setSize(size);
        c->setIsTrigger(trigger);
        return c;
    }
    // The body goes on the object that owns `on`, so a test can pass the collider it just made;
    // kinematic = false gives a body the simulation moves.
    engine::Rigidbody* body(engine::Component* on, bool kinematic) {
        auto* b = on->gameObject().addComponent<engine::Rigidbody>();
        b->setIsKinematic(kinematic);
        return b;
    }
    engine::Physics& world() { return engine().service<engine::Physics>(); }
};
