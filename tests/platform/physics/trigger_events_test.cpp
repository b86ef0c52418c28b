#include "tests/platform/physics/physics_fixture.h"

using namespace engine;

namespace {

using Lines = std::vector<std::string>;

class TriggerEventsTest : public PhysicsTest {};

TEST_F(TriggerEventsTest, EnterAndExitReachBothObjectsAndTheBodyOnAParent) {
    GameObject* player = object("Player", {0, 0, 0});
    player->addComponent<Listener>();
    body(player->addComponent<Listener>(), true);
    SphereCollider* feet = sphere("Feet", {0, 0, 0}, 0.5f, false, &player->transform());
    sphere("Food", {0, 0, -3}, 0.5f, true);
    steps(1);
    EXPECT_TRUE(heard.empty());

    player->transform().setPosition({0, 0, -2.5f});
    steps(1);
    // Both listeners on the body's object hear it, as do the collider's own object and the food.
    EXPECT_EQ(heard, (Lines{"Feet enter Food", "Player enter Food", "Player enter Food", "Food enter Feet"}));
    heard.clear();

    steps(3); // staying inside says nothing more
    EXPECT_TRUE(heard.empty());

    player->transform().setPosition({0, 0, 5});
    steps(1);
    EXPECT_EQ(heard, (Lines{"Feet exit Food", "Player exit Food", "Player exit Food", "Food exit Feet"}));
    EXPECT_EQ(feet->attachedRigidbody(), player->getComponent<Rigidbody>());
    EXPECT_EQ(world().stats().overlaps, 0);
}

TEST_F(TriggerEventsTest, ACollisionDisabledWhileOverlappingExitsAndReenabledEntersAfresh) {
    SphereCollider* mover = sphere("Mover", {0, 0, 0});
    body(mover, true);
    SphereCollider* zone = sphere("Zone", {0.5f, 0, 0}, 0.5f, true);
    steps(1);
    ASSERT_EQ(heard, (Lines{"Mover enter Zone", "Zone enter Mover"}));
    heard.clear();

    zone->setEnabled(false);
    EXPECT_TRUE(heard.empty()) << "sent after the next physics step";
    steps(1);
    EXPECT_EQ(heard, (Lines{"Zone exit Mover", "Mover exit Zone"}));
    heard.clear();

    steps(2);
    mover->transform().translate({0.1f, 0, 0}); // a disabled collider reports nothing
    steps(2);
    EXPECT_TRUE(heard.empty());

    zone->setEnabled(true);
    steps(1);
    EXPECT_EQ(heard, (Lines{"Zone enter Mover", "Mover enter Zone"}));
    heard.clear();

    // Deactivating the object is the same as disabling the collider.
    zone->gameObject().setActive(false);
    steps(1);
    EXPECT_EQ(heard, (Lines{"Zone exit Mover", "Mover exit Zone"}));
}

// A contact zone that takes a cool-down switches itself off and at once on again, between steps
// or from inside its own enter: whoever still stands in it is reported entering afresh.
TEST_F(TriggerEventsTest, AZoneSwitchedOffAndOnBetweenStepsReportsAFreshEnter) {
    SphereCollider* mover = sphere("Mover", {0, 0, 0});
    body(mover, false)->setUseGravity(false);
    SphereCollider* zone = sphere("Zone", {0.5f, 0, 0}, 0.5f, true);
    steps(1);
    ASSERT_EQ(heard, (Lines{"Mover enter Zone", "Zone enter Mover"}));
    for (bool wholeObject : {false, true}) {
        SCOPED_TRACE(wholeObject);
        heard.clear();
        if (wholeObject) zone->gameObject().setActive(false), zone->gameObject().setActive(true);
        else zone->setEnabled(false), zone->setEnabled(true);
        steps(1);
        EXPECT_EQ(heard, (Lines{"Zone exit Mover", "Mover exit Zone", "Zone enter Mover", "Mover enter Zone"}));
        heard.clear();
        steps(3); // and stays in without more reports
        EXPECT_TRUE(heard.empty());
    }
}

TEST_F(TriggerEventsTest, PairsThatDoNotCountReportNothing) {
    // Two static triggers, even moved onto each other by code.
    sphere("StaticA", {0, 0, 0}, 0.5f, true);
    SphereCollider* b = sphere("StaticB", {5, 0, 0}, 0.5f, true);
    // Two solid colliders with bodies: contacts are not trigger pairs.
    body(sphere("SolidA", {20, 0, 0}), true);
    body(sphere("SolidB", {20.5f, 0, 0}), true);
    // Layers that do not meet.
    SphereCollider* ghost = sphere("Ghost", {40, 0, 0});
    ghost->gameObject().setLayer(3);
    body(ghost, true);
    sphere("Pickup", {40.5f, 0, 0}, 0.5f, true)->gameObject().setLayer(5);
    world().setLayersCollide(3, 5, false);
    // Two colliders of one body.
    SphereCollider* hull = sphere("Hull", {60, 0, 0});
    body(hull, true);
    sphere("Sensor", {60, 0, 0}, 0.5f, true, &hull->transform());
    steps(2);
    b->transform().setPosition({0.2f, 0, 0});
    ghost->transform().translate({0.1f, 0, 0});
    steps(2);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(world().layersCollide(5, 3));

    world().setLayersCollide(3, 5, true);
    ghost->transform().translate({0.1f, 0, 0});
    steps(1);
    EXPECT_EQ(heard, (Lines{"Ghost enter Pickup", "Pickup enter Ghost"}));
}

TEST_F(TriggerEventsTest, AKinematicBodyMovedByCodeEntersInTheNextStep) {
    SphereCollider* runner = sphere("Runner", {0, 0, 0});
    body(runner, true);
    sphere("Coin", {0, 0, -10}, 0.5f, true);
    steps(20); // long enough for both to rest out of the per-step work
    EXPECT_EQ(world().stats().resting, 2);
    EXPECT_EQ(world().stats().awake, 0);

    runner->transform().setPosition({0, 0, -9.2f});
    EXPECT_TRUE(heard.empty()) << "nothing before the step";
    steps(1);
    EXPECT_EQ(heard, (Lines{"Runner enter Coin", "Coin enter Runner"}));
    EXPECT_EQ(world().stats().awake, 1);
}

TEST_F(TriggerEventsTest, AStaticTriggerMovedOntoARestingBodyEnters) {
    body(sphere("Sleeper", {0, 0, 0}), true);
    SphereCollider* gate = sphere("Gate", {0, 10, 0}, 0.5f, true);
    steps(20);
    gate->transform().setPosition({0, 0.8f, 0});
    steps(1);
    EXPECT_EQ(heard, (Lines{"Gate enter Sleeper", "Sleeper enter Gate"}));
}

TEST_F(TriggerEventsTest, ADestroyedObjectSendsExitToTheOtherSide) {
    SphereCollider* runner = sphere("Runner", {0, 0, 0});
    body(runner, true);
    SphereCollider* creature = sphere("Creature", {0.3f, 0, 0}, 0.5f, true);
    steps(1);
    heard.clear();
    engine().destroy(&creature->gameObject());
    steps(1);
    EXPECT_EQ(heard, (Lines{"Runner exit Creature"}));
    EXPECT_EQ(world().stats().colliders, 1);
    heard.clear();

    // Removing only the body: the pair no longer counts (two static colliders) and ends.
    sphere("Zone", {-0.3f, 0, 0}, 0.5f, true);
    steps(1);
    heard.clear();
    engine().destroy(runner->getComponent<Rigidbody>());
    steps(2);
    EXPECT_EQ(heard, (Lines{"Runner exit Zone", "Zone exit Runner"}));
    EXPECT_EQ(runner->attachedRigidbody(), nullptr);
}

// Hides its object and turns its collider off on first contact, like an eaten creature.
class EatenOnTouch : public Component {
public:
    void onTriggerEnter(Collider&) override {
        getComponent<Collider>()->setEnabled(false);
        gameObject().setActive(false);
    }
};

class Throwing : public Component {
public:
    void onTriggerEnter(Collider&) override { throw std::runtime_error("broken listener"); }
};

TEST_F(TriggerEventsTest, CallbacksMayTurnTheColliderOffAndAThrowingOneStopsOnlyItself) {
    SphereCollider* runner = sphere("Runner", {0, 0, 0});
    runner->gameObject().addComponent<Throwing>();
    body(runner, true);
    SphereCollider* bug = sphere("Bug", {0.5f, 0, 0}, 0.5f, true);
    bug->gameObject().addComponent<EatenOnTouch>();
    steps(1);
    // The exit queued by the disabled collider goes out in the same dispatch, after the enters.
    EXPECT_EQ(heard, (Lines{"Runner enter Bug", "Bug enter Runner", "Bug exit Runner", "Runner exit Bug"}));
    EXPECT_TRUE(logged(LogLevel::Error, "broken listener (in Component.onTriggerEnter of \"Runner\")"));
    EXPECT_FALSE(bug->gameObject().activeSelf());
    heard.clear();
    steps(3);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(world().stats().overlaps, 0);
}

// Notes each contact callback under its own tag; one can destroy the other side at once.
class Tagged : public Component {
public:
    std::string tag;
    bool destroysOther = false;
    void onTriggerEnter(Collider& other) override {
        heard.push_back(tag + " enter " + other.name());
        if (destroysOther) engine::current().destroyImmediate(&other.gameObject());
    }
    void onTriggerExit(Collider& other) override { heard.push_back(tag + " exit " + other.name()); }
};

Tagged* tagged(GameObject& on, const char* tag) {
    auto* t = on.addComponent<Tagged>();
    t->tag = tag;
    return t;
}

TEST_F(TriggerEventsTest, ListenersAddedAndDestroyedBetweenStepsAreHeardInTheirObjectsOrder) {
    SphereCollider* runner = sphere("Runner", {0, 0, 0});
    body(runner, true);
    GameObject* bug = object("Bug", {3, 0, 0});
    Tagged* first = tagged(*bug, "first");
    bug->addComponent<SphereCollider>()->setIsTrigger(true);
    tagged(*bug, "second");
    steps(1);
    engine().destroy(first);
    tagged(*bug, "third");
    steps(1); // the first goes at the end of this frame; the third is already listening

    runner->transform().setPosition({3, 0, 0});
    steps(1);
    EXPECT_EQ(heard, (Lines{"Runner enter Bug", "second enter Runner", "third enter Runner"}));
    heard.clear();
    runner->transform().setPosition({0, 0, 0});
    steps(1);
    EXPECT_EQ(heard, (Lines{"Runner exit Bug", "second exit Runner", "third exit Runner"}));
}

TEST_F(TriggerEventsTest, ACallbackThatDestroysTheOtherSideAtOnceEndsTheDeliveryToItsNeighbours) {
    SphereCollider* runner = sphere("Runner", {3, 0, 0});
    body(runner, true);
    GameObject* bug = object("Bug", {0, 0, 0});
    tagged(*bug, "eater")->destroysOther = true;
    tagged(*bug, "late");
    bug->addComponent<SphereCollider>()->setIsTrigger(true);
    steps(1);
    runner->transform().setPosition({0, 0, 0});
    steps(1);
    // The runner is gone before the second listener's turn, so that one hears no enter; the
    // pair's exit goes out as the runner leaves, once, and the enter is not sent again.
    EXPECT_EQ(heard, (Lines{"Runner enter Bug", "eater enter Runner", "eater exit Runner", "late exit Runner"}));
    EXPECT_EQ(world().stats().colliders, 1);
    heard.clear();
    steps(2);
    EXPECT_TRUE(heard.empty());
}

TEST_F(TriggerEventsTest, ShapesFollowScaleAndCapsulesAndBoxesUseTheirExactShape) {
    SphereCollider* probe = sphere("Probe", {0, 0, 0}, 0.1f);
    body(probe, true);
    BoxCollider* slab = box("Slab", {0, 0, 0}, {4, 1, 1}, true);
    slab->transform().setEulerAngles({0, 0, 45}); // a diagonal bar
    GameObject* pole = object("Pole", {10, 0, 0});
    pole->addComponent<Listener>();
    auto* capsule = pole->addComponent<CapsuleCollider>();
    capsule->setIsTrigger(true);
    capsule->setHeight(4);
    capsule->setRadius(0.5f);
    capsule->setAxis(CapsuleAxis::X);
    steps(1);
    heard.clear();

    struct Case {
        glm::vec3 at;
        bool inside;
    };
    // Inside the slab's box bounds but off the rotated bar, then on the bar's far end.
    for (const Case& c : {Case{{1.2f, -1.2f, 0}, false}, Case{{1.3f, 1.3f, 0}, true},
                          // Beside the capsule's end cap corner, then inside the cap.
                          Case{{11.95f, 0.48f, 0}, false}, Case{{11.8f, 0.2f, 0}, true}}) {
        probe->transform().setPosition(c.at);
        steps(1);
        EXPECT_EQ(world().stats().overlaps, c.inside ? 1 : 0) << c.at.x << "," << c.at.y;
        probe->transform().setPosition({0, 50, 0});
        steps(1);
    }

    // Scaling the pole doubles its length: the probe far out along X is now inside.
    probe->transform().setPosition({13.5f, 0, 0});
    steps(1);
    EXPECT_EQ(world().stats().overlaps, 0);
    pole->transform().setLocalScale({2, 1, 1});
    steps(1);
    EXPECT_EQ(world().stats().overlaps, 1);
    Bounds b = capsule->worldBounds();
    EXPECT_NEAR(b.min.x, 6, 1e-4);
    EXPECT_NEAR(b.max.x, 14, 1e-4);
    EXPECT_NEAR(b.max.y, 0.5f, 1e-4);
}

} // namespace

// A bullet: a dynamic body without gravity, set flying, whose trigger meets one layer only; its
// body removed at run time, the collider stays behind as a static one and reports nothing more.
TEST_F(TriggerEventsTest, AGravityFreeFlyingTriggerMeetsOnlyItsLayerAndStopsWithItsBody) {
    SphereCollider* shot = sphere("Shot", {0, 0, 0}, 0.2f, true);
    shot->gameObject().setLayer(8);
    Rigidbody* flight = body(shot, false);
    flight->setUseGravity(false);
    for (int layer = 0; layer < Physics::kLayerCount; ++layer) world().setLayersCollide(8, layer, layer == 9);
    sphere("Spider", {0, 0, -2}, 0.6f);
    sphere("Target", {0, 0, -6}, 1.0f, true)->gameObject().setLayer(9);
    sphere("Far", {0, 0, -14}, 1.0f, true)->gameObject().setLayer(9);
    flight->setVelocity({0, 0, -20});
    steps(15); // 6 units on: past the spider, into the target
    EXPECT_EQ(heard, (Lines{"Shot enter Target", "Target enter Shot"}));
    EXPECT_NEAR(shot->transform().position().y, 0.0f, 1e-4f) << "no gravity";
    engine().destroy(flight);
    steps(1); // the body goes at the end of the frame
    const glm::vec3 stopped = shot->transform().position();
    steps(30);
    EXPECT_EQ(shot->transform().position(), stopped);
    for (const std::string& line : heard) EXPECT_EQ(line.find("Far"), std::string::npos) << line;
}

namespace {
// Listens through a base class: the override is its parent's, still a listener.
class InheritedListener : public Listener {};
// Overrides no contact callback: it hears nothing and costs an event nothing.
class Bystander : public engine::Component {};
} // namespace

// A level's set-up: hundreds of triggers made at once go into the resting tree in one build. A
// resting body among them, a runner sweeping a row, a ray cast and triggers turned off in their
// first frame all see the same world a tree built one by one would give.
TEST_F(TriggerEventsTest, ManyCollidersMadeAtOnceRestInOneBuildAndPairAsBefore) {
    SphereCollider* sleeper = sphere("Sleeper", {0.3f, 0, 3});
    body(sleeper, true);
    sleeper->gameObject().addComponent<Bystander>();
    for (int x = 0; x < 20; ++x)
        for (int z = 0; z < 20; ++z) {
            SphereCollider* c = sphere("T" + std::to_string(x) + "_" + std::to_string(z),
                                       {static_cast<float>(x) * 3, 0, static_cast<float>(z) * 3}, 0.5f, true);
            if (z == 19) c->setEnabled(false); // off before it ever rested
        }
    steps(1);
    EXPECT_EQ(heard, (Lines{"Sleeper enter T0_1", "T0_1 enter Sleeper"})) << "the resting body meets its neighbour";
    EXPECT_EQ(world().stats().resting, 1 + 20 * 19);
    const auto hit = world().raycast({30, 5, 30}, {0, -1, 0}, 10.0f, engine::Physics::kAllLayers, true);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->name(), "T10_10");
    EXPECT_FALSE(world().raycast({30, 5, 57}, {0, -1, 0}, 10.0f, engine::Physics::kAllLayers, true))
        << "a trigger turned off in its first frame is in no tree";

    heard.clear();
    GameObject* runnerObject = object("Runner", {-1, 0, 12});
    runnerObject->addComponent<InheritedListener>();
    runnerObject->addComponent<engine::SphereCollider>()->setRadius(0.5f);
    runnerObject->addComponent<engine::Rigidbody>()->setIsKinematic(true);
    for (int x = 0; x < 40; ++x) { // on each trigger of the row, then between two
        runnerObject->transform().setPosition({static_cast<float>(x) * 1.5f, 0, 12});
        steps(1);
    }
    int enters = 0;
    for (const std::string& line : heard) enters += line.starts_with("Runner enter T") && line.ends_with("_4");
    EXPECT_EQ(enters, 20) << "the runner meets every trigger of its row, through its inherited listener";
}

// While a scene goes, its resting colliders leave the tree together; those that stay are found
// and still pair afterwards, those that went are not.
TEST_F(TriggerEventsTest, CollidersLeavingTogetherLeaveTheRestAsTheyWere) {
    std::vector<GameObject*> going;
    for (int i = 0; i < 200; ++i) {
        SphereCollider* c = sphere("S" + std::to_string(i), {static_cast<float>(i) * 3, 0, 0}, 0.5f, true);
        if (i % 2) going.push_back(&c->gameObject());
    }
    steps(1);
    world().sceneTearDown(true);
    for (GameObject* o : going) engine().destroyImmediate(o);
    world().sceneTearDown(false);
    EXPECT_EQ(world().stats().resting, 100);
    auto hitAt = [&](float x) { return world().raycast({x, 5, 0}, {0, -1, 0}, 10.0f, Physics::kAllLayers, true); };
    ASSERT_TRUE(hitAt(30));
    EXPECT_EQ(hitAt(30)->collider->name(), "S10");
    EXPECT_FALSE(hitAt(33)) << "a collider that went is in no tree";
    heard.clear();
    body(sphere("Runner", {61.5f, 0, 0}, 2.0f), true); // over S20 and where S21 was
    steps(1);
    EXPECT_EQ(heard, (Lines{"Runner enter S20", "S20 enter Runner"}));
}
