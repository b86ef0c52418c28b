/*
 * Checks when the engine calls its components, and what stays reachable as objects come, go, sleep
 * or fail. Most tests attach components that write to the shared list of calls, run frames with
 * chosen lengths, and compare the list with the expected order. Destruction by destroy() is queued
 * and carried out at the end of a frame, so those tests step the engine before they look at the
 * result. The rest cover handles, searches by name and type, and the frame loops' own lists.
 */
#include "tests/support/engine_fixture.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// File-wide so that Recording and Napper can write to it without a link to the test. It outlives a
// single test, which is why the fixture clears it.
std::vector<std::string> calls;

// Writes every callback it receives as "name:callback".
class Recording : public Component {
public:
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onStart() override { note("start"); }
    void onFixedStep() override { note("fixed"); }
    void onUpdate() override { note("update"); }
    void onLateUpdate() override { note("late"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

private:
    void note(const char* what) { calls.push_back(name() + ":" + what); }
};

class Throwing : public Component {
public:
    void onUpdate() override { throw std::runtime_error("boom"); }
};

class Walker : public Component {};
class Runner : public Walker {};
template <class T>
T* objectWith(Engine& engine) {
    return engine.createObject("O")->addComponent<T>();
}

class LifecycleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        calls.clear();
    }
};

TEST_F(LifecycleTest, CallbacksRunInTheDocumentedOrder) {
    GameObject* a = engine().createObject("a");
    a->addComponent<Recording>();
    EXPECT_EQ(calls, (std::vector<std::string>{"a:create", "a:enable"}));
    calls.clear();

    engine().step(0.02f); // exactly one physics step
    // The start callback waits for the first frame and comes ahead of its physics step; it does
    // not recur in the frames below.
    EXPECT_EQ(calls, (std::vector<std::string>{"a:start", "a:fixed", "a:update", "a:late"}));
    calls.clear();

    engine().step(0.01f); // no physics step this frame
    EXPECT_EQ(calls, (std::vector<std::string>{"a:update", "a:late"}));
    calls.clear();

    engine().step(0.05f); // 0.06 s accumulated: three more steps
    EXPECT_EQ(calls, (std::vector<std::string>{"a:fixed", "a:fixed", "a:fixed", "a:update", "a:late"}));
    calls.clear();

    engine().destroy(a);
    EXPECT_TRUE(calls.empty()) << "destruction waits for the end of the frame";
    engine().step(0.01f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:update", "a:late", "a:disable", "a:destroy"}));
}

TEST_F(LifecycleTest, InactiveObjectsAndDisabledComponentsGetNoFrameCallbacks) {
    struct Case {
        const char* name;
        bool objectActive;
        bool componentEnabled;
        std::vector<std::string> expected;
    };
    // "on" has to come first: its 0.01 s frame stays below the 0.02 s physics step, but the time
    // carries over, and a later place in the list could bring an "on:fixed". "disabled" still sees
    // create and enable because it is added to an active object and switched off only afterwards,
    // before any frame could start it.
    const std::vector<Case> cases = {
        {"on", true, true, {"on:create", "on:enable", "on:start", "on:update", "on:late"}},
        {"off", false, true, {}},
        {"disabled", true, false, {"disabled:create", "disabled:enable", "disabled:disable"}},
    };
    for (const Case& c : cases) {
        calls.clear();
        GameObject* o = engine().createObject(c.name);
        o->setActive(c.objectActive);
        auto* r = o->addComponent<Recording>();
        r->setEnabled(c.componentEnabled);
        engine().step(0.01f);
        EXPECT_EQ(calls, c.expected) << c.name;
        // The disable and destroy notes this causes are dropped by the clear at the top of the
        // loop.
        engine().destroyImmediate(o);
    }
}

TEST_F(LifecycleTest, FirstActivationRunsCreateAndDeactivationDisables) {
    GameObject* parent = engine().createObject("p");
    GameObject* child = engine().createObject("c", &parent->transform());
    parent->setActive(false);
    // The child's own flag was never touched; the inactive parent alone holds back create and
    // enable until it is switched on.
    child->addComponent<Recording>();
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->setActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"c:create", "c:enable"}));
    calls.clear();
    parent->setActive(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"c:disable"}));
}

TEST_F(LifecycleTest, ChildrenAreDestroyedWithTheirParentChildrenFirst) {
    GameObject* p = engine().createObject("p");
    GameObject* c = engine().createObject("c", &p->transform());
    p->addComponent<Recording>();
    c->addComponent<Recording>();
    calls.clear();
    Ref<GameObject> childRef(c);
    engine().destroy(p);
    engine().step(0.01f);
    // The frame's ordinary callbacks come first in the list, so only the last four entries show
    // the teardown. The child is disabled and destroyed completely before its parent is touched.
    std::vector<std::string> tail(calls.end() - 4, calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"c:disable", "c:destroy", "p:disable", "p:destroy"}));
    EXPECT_FALSE(childRef);
}

TEST_F(LifecycleTest, DelayedDestructionWaitsForScaledTime) {
    GameObject* o = engine().createObject("o");
    Ref<GameObject> ref(o);
    engine().destroy(o, 0.5f);
    // 29 frames make about 0.483 s and 31 about 0.517 s. The thirtieth would land on 0.5 s itself,
    // where rounding decides, so nothing is checked there.
    frames(29, 1.0f / 60.0f);
    EXPECT_TRUE(ref);
    frames(2, 1.0f / 60.0f);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ComponentsAddedAndRemovedAtRunTime) {
    GameObject* o = engine().createObject("o");
    auto* r = o->addComponent<Recording>();
    // Gets the start callback out of the way. Together with the next step only 0.01 s passes, so
    // no physics callback appears either.
    engine().step(0.005f);
    calls.clear();
    engine().destroy(r);
    engine().step(0.005f);
    EXPECT_EQ(calls, (std::vector<std::string>{"o:update", "o:late", "o:disable", "o:destroy"}));
    EXPECT_EQ(o->getComponent<Recording>(), nullptr);
    EXPECT_TRUE(Ref<GameObject>(o)) << "removing a component leaves its object";
}

TEST_F(LifecycleTest, AnExceptionIsLoggedAndOtherComponentsCarryOn) {
    GameObject* bad = engine().createObject("bad");
    bad->addComponent<Throwing>();
    GameObject* good = engine().createObject("good");
    good->addComponent<Recording>();
    calls.clear();
    engine().step(0.01f);
    // The second frame shows that a component that threw is called again: two frames, two logged
    // errors, and two updates of the other component.
    engine().step(0.01f);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "good:update"), 2);
    EXPECT_EQ(Log::count(LogLevel::Error), 2);
    EXPECT_NE(Log::captured().back().text.find("boom"), std::string::npos);
}

TEST_F(LifecycleTest, HandlesReadEmptyAfterDestructionAndThrowWhenDereferenced) {
    GameObject* o = engine().createObject("o");
    auto* r = o->addComponent<Recording>();
    Ref<Recording> component(r);
    Ref<GameObject> object(o);
    Ref<Transform> transform(o->transform());
    EXPECT_EQ(component.get(), r);
    EXPECT_EQ(&*transform, &o->transform());
    engine().destroy(o);
    // Destruction is still pending, so the handle must keep resolving until the step has run.
    EXPECT_TRUE(object) << "still there until the end of the frame";
    engine().step(0.01f);
    EXPECT_FALSE(component);
    EXPECT_FALSE(object);
    EXPECT_EQ(transform.get(), nullptr);
    EXPECT_THROW(component->name(), MissingReferenceError);
    component.setField("splineMove");
    // Caught by hand because the text matters as well as the type: the message has to quote the
    // field name given to setField.
    try {
        (void)*component;
        FAIL();
    } catch (const MissingReferenceError& e) {
        EXPECT_NE(std::string(e.what()).find("\"splineMove\""), std::string::npos) << e.what();
    }
    // A new object in the freed slot is not reached through the old handle.
    GameObject* reuse = engine().createObject("reuse");
    EXPECT_FALSE(object);
    EXPECT_NE(Ref<GameObject>(reuse).get(), nullptr);
}

TEST_F(LifecycleTest, FindsByNameTagAndType) {
    GameObject* a = engine().createObject("Spider");
    a->setTag("Player");
    a->addComponent<Recording>();
    GameObject* hidden = engine().createObject("Hidden");
    hidden->addComponent<Throwing>();
    hidden->setActive(false);
    GameObject* child = engine().createObject("Leg", &a->transform());
    EXPECT_EQ(engine().find("Spider"), a);
    // A slash leads from a parent's name to that of its child.
    EXPECT_EQ(engine().find("Spider/Leg"), child);
    EXPECT_EQ(engine().find("Hidden"), nullptr);
    EXPECT_EQ(engine().findIncludingInactive("Hidden"), hidden);
    EXPECT_EQ(engine().findWithTag("Player"), a);
    EXPECT_NE(engine().findObjectOfType<Recording>(), nullptr);
    // The only Throwing sits on the inactive object, so a plain search misses it and passing true
    // brings it in.
    EXPECT_EQ(engine().findObjectOfType<Throwing>(), nullptr);
    EXPECT_NE(engine().findObjectOfType<Throwing>(true), nullptr);
}

// Components of several types that are all a Walker come back in the order they were added.
TEST_F(LifecycleTest, ASearchByTypeFindsDerivedTypesInTheOrderTheyWereAdded) {
    Walker* w1 = objectWith<Walker>(engine());
    Runner* r2 = objectWith<Runner>(engine());
    objectWith<Recording>(engine());
    Walker* w4 = objectWith<Walker>(engine());
    Runner* r5 = objectWith<Runner>(engine());
    EXPECT_EQ(engine().findObjectsOfType<Walker>(), (std::vector<Walker*>{w1, r2, w4, r5}));
    EXPECT_EQ(engine().findObjectsOfType<Runner>(), (std::vector<Runner*>{r2, r5}));
    // Removed at once, with no frame in between, so the searches below have to pass over the gap
    // left at the front. The inactive w4 is skipped too, unless inactive objects are asked for.
    engine().destroyImmediate(&w1->gameObject());
    w4->gameObject().setActive(false);
    EXPECT_EQ(engine().findObjectOfType<Walker>(), r2);
    EXPECT_EQ(engine().findObjectsOfType<Walker>(), (std::vector<Walker*>{r2, r5}));
    EXPECT_EQ(engine().findObjectsOfType<Walker>(true), (std::vector<Walker*>{r2, w4, r5}));
    engine().step(1.0f / 60.0f); // the lists close up
    // Added after the lists have closed up, it must still come last.
    Walker* w6 = objectWith<Walker>(engine());
    EXPECT_EQ(engine().findObjectsOfType<Walker>(true), (std::vector<Walker*>{r2, w4, r5, w6}));
}

// The frame loops visit only components whose type overrides the callback; an override in a
// base class, or a component made without its type known, still counts.
class UpdatesInBase : public Component {
public:
    int updates = 0;
    void onUpdate() override { ++updates; }
};
class DerivedUpdater : public UpdatesInBase {};
// The override is protected, so outside code cannot name it directly, yet it has to be detected
// like a public one.
class HiddenUpdater : public Component {
public:
    int updates = 0;

protected:
    void onUpdate() override { ++updates; }
};
class Silent : public Component {};

TEST_F(LifecycleTest, FrameCallbacksReachEveryOverrideHoweverTheComponentWasMade) {
    EXPECT_EQ(frameCallbacksOf<Silent>(), 0);
    // DerivedUpdater declares nothing itself; the bit comes from the override it inherits.
    EXPECT_EQ(frameCallbacksOf<DerivedUpdater>(), kUpdateCallback);
    EXPECT_EQ(frameCallbacksOf<HiddenUpdater>(), kUpdateCallback);
    GameObject* o = engine().createObject("o");
    auto* derived = o->addComponent<DerivedUpdater>();
    auto* hidden = o->addComponent<HiddenUpdater>();
    // Handed over ready-made instead of being created by type, and still due its updates. The cast
    // down is valid because the object is a DerivedUpdater.
    auto* untyped = static_cast<UpdatesInBase*>(o->addComponent(std::make_unique<DerivedUpdater>()));
    o->addComponent<Silent>();
    frames(3);
    EXPECT_EQ(derived->updates, 3);
    EXPECT_EQ(hidden->updates, 3);
    EXPECT_EQ(untyped->updates, 3);
    // The removal takes effect at the end of the next frame, after which derived no longer points
    // to a live component; only hidden is read from then on.
    engine().destroy(derived);
    frames(1);
    EXPECT_EQ(hidden->updates, 4) << "the lists stay whole after a removal";
}

// Notes its updates and runs what the test gives it first.
class Napper : public Component {
public:
    std::function<void()> act;
    // The name is written before the action runs, so a napper that puts itself to sleep still
    // shows up in that frame.
    void onUpdate() override {
        calls.push_back(name());
        if (act) act();
    }
};

class SleepTest : public LifecycleTest {
protected:
    Napper* napper(const char* name) { return engine().createObject(name)->addComponent<Napper>(); }
    // Runs one frame and returns a copy of the names updated in it, in order, without leftovers
    // from earlier frames.
    std::vector<std::string> frame() {
        calls.clear();
        frames(1);
        return calls;
    }
};

TEST_F(SleepTest, ASleeperLeavesTheLoopsAndWakesInItsPlace) {
    Napper* a = napper("a");
    Napper* b = napper("b");
    Napper* c = napper("c");
    frames(1);
    b->sleep();
    EXPECT_TRUE(b->asleep());
    EXPECT_TRUE(b->isActiveAndEnabled()) << "a sleeper stays enabled";
    EXPECT_EQ(frame(), (std::vector<std::string>{"a", "c"}));
    // All three change state between frames: a and c drop out while b returns. They are then woken
    // with c before a, the reverse of their registration.
    c->sleep();
    a->sleep();
    b->wake();
    EXPECT_EQ(frame(), (std::vector<std::string>{"b"}));
    c->wake();
    a->wake();
    EXPECT_EQ(frame(), (std::vector<std::string>{"a", "b", "c"})) << "registration order, whatever the wake order";
}

TEST_F(SleepTest, WakingDuringAPassReachesOnlyWhatIsStillAhead) {
    struct Case {
        const char* name;
        int waker;   ///< which napper wakes the other
        int sleeper; ///< which one slept
        std::vector<std::string> sameFrame;
    };
    // The loop visits n0, n1, n2. Woken by n0, n2 is still ahead and runs in the same frame; woken
    // by n2, n0 has been passed and waits for the next. In the last case n1 has already run before
    // it sleeps, so waking it must not run it a second time.
    const std::vector<Case> cases = {
        {"ahead", 0, 2, {"n0", "n1", "n2"}},
        {"behind", 2, 0, {"n1", "n2"}},
        {"itself asleep, woken behind", 1, 1, {"n0", "n1", "n2"}},
    };
    for (const Case& k : cases) {
        std::vector<Napper*> n{napper("n0"), napper("n1"), napper("n2")};
        frames(1);
        Napper* sleeper = n[static_cast<std::size_t>(k.sleeper)];
        if (k.waker == k.sleeper) {
            // Falls asleep in its own update, and the next one wakes it at once.
            sleeper->act = [sleeper] { sleeper->sleep(); };
            n[2]->act = [sleeper] { sleeper->wake(); };
        } else {
            sleeper->sleep();
            frames(1); // the lists close up behind it
            n[static_cast<std::size_t>(k.waker)]->act = [sleeper] { sleeper->wake(); };
        }
        EXPECT_EQ(frame(), k.sameFrame) << k.name;
        // The hooks come off so that the next frame shows the lists alone, with nobody falling
        // asleep or being woken.
        for (Napper* x : n) x->act = nullptr;
        EXPECT_EQ(frame(), (std::vector<std::string>{"n0", "n1", "n2"})) << k.name << ": each listed once";
        // Nappers left over from one case would appear in the next one's frames; the extra frame
        // carries out the queued destruction.
        for (Napper* x : n) engine().destroy(&x->gameObject());
        frames(1);
    }
}

TEST_F(SleepTest, DisablingEndsASleep) {
    Napper* a = napper("a");
    frames(1);
    // Switching the component off wipes out the sleep, so enabling it again brings updates back
    // without a wake(). The object's active flag, tried next, has the same effect.
    a->sleep();
    a->setEnabled(false);
    EXPECT_FALSE(a->asleep());
    a->setEnabled(true);
    EXPECT_EQ(frame(), (std::vector<std::string>{"a"}));
    a->sleep();
    a->gameObject().setActive(false);
    a->gameObject().setActive(true);
    EXPECT_EQ(frame(), (std::vector<std::string>{"a"}));
    // Only the change from awake to asleep is counted, so the two calls below raise the number by
    // one.
    const std::uint32_t sleeps = a->sleeps();
    a->sleep();
    a->sleep();
    EXPECT_EQ(a->sleeps(), sleeps + 1) << "a sleeper asked to sleep again stays in the same sleep";
    engine().destroy(&a->gameObject());
    EXPECT_TRUE(frame().empty()) << "a sleeper destroyed goes quietly";
}

} // namespace
