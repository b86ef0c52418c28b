/*
 * Checks that the engine's walks over an object tree, to enable, disable or destroy it, survive
 * callbacks that change that same tree. Each test builds a small tree, plants an action in one
 * object's callback, starts a walk and compares the full list of callbacks with the expected one.
 * While objects are being enabled or disabled, a reparenting waits until the walk is over; while
 * their tree is being destroyed it is refused with one error line. Immediate destruction from
 * within a walk is refused as well, leaving the walk to finish as if nothing had been asked.
 */
#include "tests/support/engine_fixture.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<std::string> calls;

// Writes every lifecycle callback it gets as "name:callback", then runs what the test gave it for
// that callback.
class Recording : public Component {
public:
    // Keyed by the callback alone, such as "enable"; an entry stays in place after it has run, so
    // it must be cleared before a quiet teardown.
    std::map<std::string, std::function<void()>> then;
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

private:
    void note(const std::string& what) {
        // Noted before the planted action runs, so whatever the action adds or sets off comes
        // after this entry.
        calls.push_back(name() + ":" + what);
        if (auto found = then.find(what); found != then.end()) found->second();
    }
};

using Calls = std::vector<std::string>;

// A root "Holder" and "P" with the children A, B and C, all but the holder recording. P starts
// inactive when asked, so nothing below it has had a callback yet.
class TreeWalkTest : public EngineTest {
protected:
    void build(bool active) {
        Log::startCapture();
        holder = engine().createObject("Holder");
        p = engine().createObject("P");
        // Set before the recorders and children are added, so in an inactive tree their create and
        // enable wait for the test's own activation.
        p->setActive(active);
        recorders["P"] = p->addComponent<Recording>();
        for (const char* name : {"A", "B", "C"}) objects[name] = engine().createObject(name, &p->transform());
        for (const char* name : {"A", "B", "C"}) recorders[name] = objects[name]->addComponent<Recording>();
        // An active build has already run create and enable; only the walk under test should be
        // left in the list.
        calls.clear();
    }
    // Moves `moved` under the holder from inside `owner`'s callback, noting where it is just after.
    void moveFrom(const std::string& owner, const std::string& callback, const std::string& moved) {
        // The name is captured by value, as the action runs long after moveFrom has returned.
        recorders[owner]->then[callback] = [this, moved] {
            Transform& t = objects[moved]->transform();
            t.setParent(&holder->transform());
            // Shows whether the move took effect inside the callback: "A under P" means it was put
            // off or refused.
            calls.push_back(moved + " under " + t.parent()->gameObject().name());
        };
    }
    // Takes what is left of the case away, quietly.
    void clear() {
        // Planted actions go first, or the destruction below would set them off again. Recorders
        // whose object is already gone test false and are skipped.
        for (auto& [name, recorder] : recorders)
            if (recorder) recorder->then.clear();
        for (const Ref<GameObject>& o : {holder, p})
            if (o) engine().destroyImmediate(o.get());
        recorders.clear();
        objects.clear();
    }
    // These references turn false once their object is destroyed, which clear() and the tests use
    // to tell what is still there.
    Ref<GameObject> holder, p;
    std::map<std::string, Ref<GameObject>> objects;
    std::map<std::string, Ref<Recording>> recorders;
};

TEST_F(TreeWalkTest, ReparentingDuringActivationWaitsForTheWalkSoEverySiblingIsReachedOnce) {
    struct Case {
        const char* name;
        bool activate; // else deactivate
        const char* owner;
        const char* callback;
        const char* moved;
        Calls expected;
    };
    // Taking A out of P's children on the spot could shift B and C under the walk and skip one of
    // them. The lists therefore hold each sibling once, with the move visible only afterwards.
    const std::vector<Case> cases = {
        {"itself on enable",
         true,
         "A",
         "enable",
         "A",
         {"P:create", "P:enable", "A:create", "A:enable", "A under P", "B:create", "B:enable", "C:create", "C:enable"}},
        {"an earlier sibling on enable",
         true,
         "B",
         "enable",
         "A",
         {"P:create", "P:enable", "A:create", "A:enable", "B:create", "B:enable", "A under P", "C:create", "C:enable"}},
        // The holder is active, so the moved object comes back on once it is there.
        {"itself on disable",
         false,
         "A",
         "disable",
         "A",
         {"P:disable", "A:disable", "A under P", "B:disable", "C:disable", "A:enable"}},
    };
    for (const Case& c : cases) {
        // Starts in the opposite state, so that setActive really has something to change.
        build(!c.activate);
        moveFrom(c.owner, c.callback, c.moved);
        p->setActive(c.activate);
        EXPECT_EQ(calls, c.expected) << c.name;
        EXPECT_EQ(objects[c.moved]->transform().parent(), &holder->transform()) << c.name << ": moved after";
        // A has left for the holder, so only B and C remain.
        EXPECT_EQ(p->transform().childCount(), 2) << c.name;
        EXPECT_EQ(Log::count(LogLevel::Error), 0) << c.name;
        clear();
    }
}

TEST_F(TreeWalkTest, AnObjectReparentedOutOfATreeBeingDestroyedGoesWithItOnce) {
    struct Case {
        const char* name;
        bool immediate; // else destroy() and a frame
        const char* owner;
        const char* callback;
        const char* moved;
        Calls expected;
    };
    // Here the move never happens: the moved object is destroyed along with P's tree, children
    // before their parent.
    const std::vector<Case> cases = {
        {"itself on destroy, at the end of the frame",
         false,
         "A",
         "destroy",
         "A",
         {"A:disable", "A:destroy", "A under P", "B:disable", "B:destroy", "C:disable", "C:destroy", "P:disable",
          "P:destroy"}},
        {"a later sibling on disable, immediately",
         true,
         "A",
         "disable",
         "B",
         {"A:disable", "B under P", "A:destroy", "B:disable", "B:destroy", "C:disable", "C:destroy", "P:disable",
          "P:destroy"}},
    };
    for (const Case& c : cases) {
        build(true);
        moveFrom(c.owner, c.callback, c.moved);
        // A copy of the reference, used after the walk to see that the object is really gone.
        const Ref<GameObject> moved = objects[c.moved];
        if (c.immediate) {
            engine().destroyImmediate(p.get());
        } else {
            engine().destroy(p.get());
            engine().step(0.01f);
        }
        EXPECT_EQ(calls, c.expected) << c.name;
        EXPECT_FALSE(moved) << c.name;
        EXPECT_EQ(Log::count(LogLevel::Error), 1) << c.name;
        const std::string refused =
            "\"P/" + std::string(c.moved) + "\" cannot change parent: its tree is being destroyed";
        EXPECT_TRUE(logged(LogLevel::Error, refused)) << c.name;
        // Nothing was left behind to be destroyed a second time with the scene.
        calls.clear();
        // Replacing the scene destroys whatever it still holds. The holder records nothing, so any
        // entry here would come from a leftover of P's tree.
        engine().replaceActiveScene("Next", -1);
        EXPECT_TRUE(calls.empty()) << c.name;
        clear();
    }
}

TEST_F(TreeWalkTest, DestroyImmediateOfWhatIsBeingWalkedIsRefusedWithOneLine) {
    struct Case {
        const char* name;
        bool activate; // else P is destroyed immediately
        const char* owner;
        const char* callback;
        const char* target;
        Calls expected;
    };
    // The plain walk, parent first, just as it would run without the planted call: a refused
    // request must not add, drop or reorder anything.
    const Calls enabling = {"P:create", "P:enable", "A:create", "A:enable",
                            "B:create", "B:enable", "C:create", "C:enable"};
    // Destruction runs the other way, with P after all its children.
    const Calls destroying = {"A:disable", "A:destroy", "B:disable", "B:destroy",
                              "C:disable", "C:destroy", "P:disable", "P:destroy"};
    const std::vector<Case> cases = {
        {"its own object on enable", true, "A", "enable", "A", enabling},
        {"its parent on enable", true, "B", "enable", "P", enabling},
        {"a later sibling on destroy", false, "A", "destroy", "B", destroying},
    };
    for (const Case& c : cases) {
        build(!c.activate);
        // The std::string makes this compare the text; two char pointers would compare addresses.
        GameObject* target = c.target == std::string("P") ? p.get() : objects[c.target].get();
        // Taken beforehand, as in the destroying case the target no longer exists when the message
        // is checked.
        const std::string path = target->path();
        recorders[c.owner]->then[c.callback] = [this, target] { engine().destroyImmediate(target); };
        if (c.activate) p->setActive(true);
        else engine().destroyImmediate(p.get());
        EXPECT_EQ(calls, c.expected) << c.name;
        EXPECT_EQ(Log::count(LogLevel::Error), 1) << c.name;
        const std::string refused = "\"" + path +
                                    "\" cannot be destroyed immediately while its tree is being enabled, "
                                    "disabled or destroyed; destroy() removes it at the end of the frame";
        EXPECT_TRUE(logged(LogLevel::Error, refused)) << c.name;
        clear();
    }
}

TEST_F(TreeWalkTest, ATreeBeingTornDownCannotSlipIntoThePersistentScene) {
    build(true);
    // P's destroy callback comes last in its tree, so the request arrives when the children are
    // already gone.
    recorders["P"]->then["destroy"] = [this] { engine().dontDestroyOnLoad(p.get()); };
    const Ref<GameObject> kept = p;
    engine().replaceActiveScene("Next", -1);
    EXPECT_FALSE(kept);
    // Had the request been granted, P would be listed here although it was destroyed.
    EXPECT_TRUE(engine().persistentScene().rootObjects().empty());
    EXPECT_EQ(Log::count(LogLevel::Error), 1);
    EXPECT_TRUE(logged(LogLevel::Error, "\"P\" cannot be kept across loads: it is being destroyed"));
}

TEST_F(TreeWalkTest, AnObjectDestroyedInTheSameFrameAsItsParentIsDestroyedOnce) {
    build(true);
    engine().destroy(objects["B"].get());
    engine().destroy(p.get());
    engine().step(0.01f);
    // B goes first because it was asked for first; the walk from P then finds only A and C below
    // it.
    EXPECT_EQ(calls, (Calls{"B:disable", "B:destroy", "A:disable", "A:destroy", "C:disable", "C:destroy", "P:disable",
                            "P:destroy"}));
}

} // namespace
