/*
 * Steps small scenes of dynamic and kinematic bodies and checks where they end up, how fast they
 * move and which contacts were reported. Each test builds named colliders with the fixture, gives
 * some of them a body, runs steps of 0.02 s, then reads transforms, velocities, world stats and
 * the shared `heard` list. Several change a body's settings half way, so the later checks depend
 * on the state the earlier steps left behind.
 */
#include "tests/platform/physics/physics_fixture.h"

using namespace engine;

namespace {

using Lines = std::vector<std::string>;

class DynamicsTest : public PhysicsTest {};

TEST_F(DynamicsTest, ABodyFallsOntoABoxRestsAndCollidesOnce) {
    box("Ground", {0, -0.5f, 0}, {10, 1, 10});
    SphereCollider* ball = sphere("Ball", {0, 3, 0}, 0.5f);
    Rigidbody* rb = body(ball, false);
    // 0.2 s is too short to land: the ball must fall 2.5 units before its underside meets the
    // ground's top at y = -0.5 + 1/2 = 0.
    steps(10);
    EXPECT_LT(ball->transform().position().y, 3.0f) << "falls";
    EXPECT_LT(rb->velocity().y, -1.0f);
    steps(240);
    // The centre rests one radius above the ground's top, so at 0 + 0.5.
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(ball->transform().position().x, 0.0f, 1e-3f);
    EXPECT_LT(glm::length(rb->velocity()), 0.05f);
    EXPECT_TRUE(rb->isSleeping()) << "a resting body leaves the simulation";
    // Both objects carry a Listener, so one contact gives two lines; a second report during these
    // 250 steps would make the list longer and fail the test.
    EXPECT_EQ(heard, (Lines{"Ball collide Ground", "Ground collide Ball"}));
    EXPECT_EQ(world().stats().dynamicBodies, 1);

    // Woken with a push, it rolls off the edge and falls past the ground.
    rb->setVelocity({8, 0, 0});
    // Checked before any step runs: setting the velocity must itself wake the body.
    EXPECT_FALSE(rb->isSleeping());
    steps(100);
    // The ground reaches from x = -5 to 5, so past 5 nothing holds the ball up.
    EXPECT_GT(ball->transform().position().x, 5.0f);
    EXPECT_LT(ball->transform().position().y, -1.0f);
}

TEST_F(DynamicsTest, FrozenAxesStayPut) {
    SphereCollider* ball = sphere("Ball", {1, 2, 3});
    Rigidbody* rb = body(ball, false);
    rb->setConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    rb->setVelocity({1, 5, 0});
    rb->setAngularVelocity({0, 0, 3});
    // The velocity of 5 and this impulse both point along the frozen axis, so neither may move the
    // ball from y = 2.
    rb->addForce({0, 100, 0}, ForceMode::Impulse);
    steps(50);
    EXPECT_FLOAT_EQ(ball->transform().position().y, 2.0f);
    // 50 steps are 1 s; at 1 unit a second the ball goes from x = 1 to 2.
    EXPECT_NEAR(ball->transform().position().x, 2.0f, 1e-3f) << "free axes still move";
    EXPECT_EQ(rb->angularVelocity(), glm::vec3(0.0f));
    EXPECT_NEAR(glm::dot(ball->transform().rotation(), glm::quat(1, 0, 0, 0)), 1.0f, 1e-6f);

    // Unfrozen, gravity takes it down.
    rb->setConstraints(RigidbodyConstraints::None);
    steps(10);
    EXPECT_LT(ball->transform().position().y, 1.9f);
}

TEST_F(DynamicsTest, GravityOffKinematicSwitchAndRemovingTheBody) {
    SphereCollider* ball = sphere("Ball", {0, 5, 0});
    Rigidbody* rb = body(ball, false);
    rb->setUseGravity(false);
    steps(20);
    EXPECT_FLOAT_EQ(ball->transform().position().y, 5.0f);

    rb->setUseGravity(true);
    steps(10);
    const float fallen = ball->transform().position().y;
    EXPECT_LT(fallen, 5.0f);

    // Kinematic: the simulation lets go of the transform; code moves it.
    rb->setIsKinematic(true);
    steps(10);
    EXPECT_FLOAT_EQ(ball->transform().position().y, fallen);
    EXPECT_EQ(world().stats().dynamicBodies, 0);

    // Removed at run time, the collider is static; a trigger on it no longer meets a static one.
    rb->setIsKinematic(false);
    // One step as a dynamic body, so that the removal below hits a body the simulation is driving.
    steps(1);
    engine().destroy(rb);
    steps(10);
    // destroy() takes effect at the end of a frame, so the ball may still move in the first step;
    // the reference height is read after that.
    const float still = ball->transform().position().y;
    steps(10);
    EXPECT_FLOAT_EQ(ball->transform().position().y, still);
    EXPECT_EQ(world().stats().dynamicBodies, 0);
    EXPECT_EQ(ball->attachedRigidbody(), nullptr);
}

// A parked kinematic walker made dynamic, upright and held at its height: code gives it a
// velocity and turns its transform every step, and a wall stops it.
TEST_F(DynamicsTest, AKinematicBodyMadeDynamicWalksByVelocityAndIsStoppedByAWall) {
    SphereCollider* walker = sphere("Walker", {0, 1, 0});
    Rigidbody* rb = body(walker, true);
    rb->setUseGravity(false);
    walker->setEnabled(false);
    steps(5);
    box("Wall", {0, 1, 6}, {10, 4, 1});
    rb->setConstraints(RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY);
    walker->setEnabled(true);
    // Switched over after the constraints are set and the collider is back on, so the first
    // dynamic step already holds height and rotation.
    rb->setIsKinematic(false);
    const glm::quat heading = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
    for (int i = 0; i < 25; ++i) {
        // FreezeRotation keeps the simulation from turning the body, while a rotation written by
        // code must still last through the step.
        walker->transform().setRotation(heading);
        rb->setVelocity({0, rb->velocity().y, 4});
        steps(1);
    }
    EXPECT_NEAR(walker->transform().position().z, 2.0f, 0.1f) << "4 units a second for 0.5 s";
    // A quaternion and its negative are the same rotation, hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(walker->transform().rotation(), heading)), 1.0f, 1e-5f) << "the code's heading";
    // Without the wall, these 2 s at 4 units a second would carry the walker from z = 2 to 10.
    for (int i = 0; i < 100; ++i) {
        rb->setVelocity({0, rb->velocity().y, 4});
        steps(1);
    }
    EXPECT_LT(walker->transform().position().z, 5.05f) << "the wall's face is at 5.5, less the radius";
    EXPECT_GT(walker->transform().position().z, 4.5f);
    EXPECT_FLOAT_EQ(walker->transform().position().y, 1.0f);
    rb->setIsKinematic(true);
    EXPECT_TRUE(rb->isKinematic());
}

TEST_F(DynamicsTest, AKinematicPaddlePushesADynamicBody) {
    SphereCollider* ball = sphere("Ball", {0, 0, 0});
    Rigidbody* rb = body(ball, false);
    rb->setUseGravity(false);
    BoxCollider* paddle = box("Paddle", {-2, 0, 0}, {1, 2, 2});
    body(paddle, true);
    // The ball has come to rest by now, so the paddle's contact has to wake it.
    steps(30); // both rest
    for (int i = 0; i < 40; ++i) {
        // 0.1 per step is 5 units a second. The faces start 1 unit apart (-1.5 and -0.5), so they
        // meet after about 10 of the 40 steps.
        paddle->transform().translate({0.1f, 0, 0});
        steps(1);
    }
    EXPECT_GT(ball->transform().position().x, 1.0f);
    EXPECT_GT(rb->velocity().x, 1.0f);
    EXPECT_EQ(heard, (Lines{"Ball collide Paddle", "Paddle collide Ball"}));
}

TEST_F(DynamicsTest, ADynamicBodyThroughATriggerEntersAndExits) {
    SphereCollider* ball = sphere("Ball", {0, 4, 0}, 0.25f);
    body(ball, false);
    sphere("Ring", {0, 2, 0}, 0.5f, true);
    // The spheres overlap while the centres are closer than 0.25 + 0.5, that is from y = 2.75 down
    // to 1.25; 1.2 s is enough to fall through both.
    steps(60);
    EXPECT_EQ(heard, (Lines{"Ball enter Ring", "Ring enter Ball", "Ball exit Ring", "Ring exit Ball"}));
}

} // namespace
