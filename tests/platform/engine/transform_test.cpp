/*
 * Pins down the transform tree: how local values combine into world placement, what reparenting
 * keeps, which parents are refused, and who is told of changes. World positions are compared with
 * a small tolerance because rotations leave rounding errors. Two hooks are tested with small
 * recording classes: a watcher is called when its transform or one above it changes, while a poser
 * is asked to fill in values just before they are read. The two exclude each other along a branch,
 * since a poser delays work that a watcher needs to hear of at once.
 */
#include "tests/support/engine_fixture.h"

#include <glm/gtc/epsilon.hpp>

using namespace engine;

namespace {

// Each component may differ by up to 0.0001, so the error allowed does not grow with the number of
// axes.
bool near(glm::vec3 a, glm::vec3 b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

class TransformTest : public EngineTest {};

TEST_F(TransformTest, WorldPlacementFollowsTheParentChain) {
    GameObject* parent = engine().createObject("parent");
    parent->transform().setPosition({10, 0, 0});
    parent->transform().setLocalEulerAngles({0, 90, 0});
    parent->transform().setLocalScale(glm::vec3(2));
    GameObject* child = engine().createObject("child", &parent->transform());
    child->transform().setLocalPosition({1, 0, 0});
    // Turning 90 degrees about +Y takes +X to -Z; the parent's scale doubles the offset.
    EXPECT_TRUE(near(child->transform().position(), {10, 0, -2}));
    // The way back inverts the chain: the world offset is (0, 0, 4), the scale halves it to 2, and
    // +Z is the turned parent's -X, which gives (-2, 0, 0).
    child->transform().setPosition({10, 0, 4});
    EXPECT_TRUE(near(child->transform().localPosition(), {-2, 0, 0}));
}

TEST_F(TransformTest, ReparentingKeepsOrResetsTheWorldPlacement) {
    GameObject* a = engine().createObject("a");
    a->transform().setPosition({5, 0, 0});
    GameObject* b = engine().createObject("b");
    b->transform().setPosition({1, 2, 3});

    // With true the local position is worked out anew: (1, 2, 3) less the parent's (5, 0, 0) is
    // (-4, 2, 3).
    b->transform().setParent(&a->transform(), true);
    EXPECT_TRUE(near(b->transform().position(), {1, 2, 3}));
    EXPECT_TRUE(near(b->transform().localPosition(), {-4, 2, 3}));

    GameObject* c = engine().createObject("c");
    c->transform().setPosition({1, 2, 3});
    // With false the local numbers stay and the object moves: 5 + 1 puts x at 6.
    c->transform().setParent(&a->transform(), false);
    EXPECT_TRUE(near(c->transform().localPosition(), {1, 2, 3}));
    EXPECT_TRUE(near(c->transform().position(), {6, 2, 3}));

    // Without the second argument the world placement is kept: local (1, 2, 3) would otherwise
    // have become the world position.
    c->transform().setParent(nullptr);
    EXPECT_TRUE(near(c->transform().position(), {6, 2, 3}));
    // Counting, rather than searching, also catches a root that was entered twice.
    EXPECT_EQ(std::count(engine().activeScene().rootObjects().begin(), engine().activeScene().rootObjects().end(), c),
              1);
    EXPECT_EQ(a->transform().childCount(), 1);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDeactivatesInTheHierarchy) {
    GameObject* off = engine().createObject("off");
    off->setActive(false);
    GameObject* o = engine().createObject("o");
    // The object's own flag is left alone, so it can come back on when its ancestors do; only the
    // combined state turns false.
    o->transform().setParent(&off->transform());
    EXPECT_TRUE(o->activeSelf());
    EXPECT_FALSE(o->activeInHierarchy());
}

TEST_F(TransformTest, AnObjectCannotBecomeItsOwnAncestor) {
    GameObject* a = engine().createObject("a");
    GameObject* b = engine().createObject("b", &a->transform());
    // Accepting this would close a loop and cut both objects off from the scene's roots, so the
    // call must leave the tree as it was.
    a->transform().setParent(&b->transform());
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_EQ(b->transform().parent(), &a->transform());
}

TEST_F(TransformTest, ARefusedCycleSaysSoInOneLineNamingBothObjects) {
    GameObject* a = engine().createObject("a");
    GameObject* b = engine().createObject("b", &a->transform());
    GameObject* c = engine().createObject("c", &b->transform());
    struct Case {
        GameObject* object;
        GameObject* parent;
        std::string line;
    };
    const std::vector<Case> cases = {
        {a, b, R"("a" cannot become a child of its own descendant "a/b")"},
        {a, c, R"("a" cannot become a child of its own descendant "a/b/c")"},
        {b, b, R"("a/b" cannot become a child of itself)"},
    };
    for (const Case& k : cases) {
        // Capture starts afresh for each case, which lets the check below demand exactly one line.
        Log::startCapture();
        // Null for a, and a for b: a refused call must restore nothing because it changed nothing.
        Transform* before = k.object->transform().parent();
        k.object->transform().setParent(&k.parent->transform());
        EXPECT_EQ(k.object->transform().parent(), before) << k.line;
        ASSERT_EQ(Log::captured().size(), 1u) << k.line;
        EXPECT_EQ(Log::captured()[0].level, LogLevel::Error) << k.line;
        EXPECT_EQ(Log::captured()[0].text, k.line);
    }
    EXPECT_EQ(c->transform().parent(), &b->transform());
}

TEST_F(TransformTest, ForwardIsMinusZ) {
    GameObject* a = engine().createObject("a");
    EXPECT_TRUE(near(a->transform().forward(), {0, 0, -1}));
    // The argument is a point, not a direction; from the origin the two are the same here.
    a->transform().lookAt({1, 0, 0});
    EXPECT_TRUE(near(a->transform().forward(), {1, 0, 0}));
}

// Records which transforms it heard about, and whether as a new parent.
struct RecordingWatcher : TransformWatcher {
    std::vector<std::pair<std::string, bool>> heard;
    void transformChanged(Transform& t, bool reparented) override {
        heard.emplace_back(t.gameObject().name(), reparented);
    }
};

TEST_F(TransformTest, AWatcherHearsOwnParentAndReparentChangesOnly) {
    GameObject* root = engine().createObject("root");
    GameObject* mid = engine().createObject("mid", &root->transform());
    GameObject* leaf = engine().createObject("leaf", &mid->transform());
    GameObject* other = engine().createObject("other");
    GameObject* sibling = engine().createObject("sibling", &root->transform());
    RecordingWatcher w;
    leaf->transform().setWatcher(&w);

    leaf->transform().setLocalPosition({1, 0, 0});
    root->transform().setLocalScale(glm::vec3(2));
    root->transform().rotate({0, 10, 0});
    sibling->transform().setPosition({4, 0, 0}); // not above the leaf
    other->transform().setPosition({4, 0, 0});
    mid->transform().setParent(&other->transform());
    root->transform().setPosition({1, 1, 1}); // no longer above the leaf
    other->transform().setEulerAngles({0, 45, 0});
    using Heard = std::vector<std::pair<std::string, bool>>;
    // In order: the leaf's own move, the root's scale, the root's turn, mid's new parent, and the
    // turn of the new ancestor. Moving the sibling, moving "other" before the reparenting and
    // moving the root after it add nothing.
    EXPECT_EQ(w.heard, (Heard{{"leaf", false}, {"leaf", false}, {"leaf", false}, {"leaf", true}, {"leaf", false}}));

    // Watched counts follow reparenting and destruction: after both, a change walks nowhere.
    leaf->transform().setWatcher(nullptr);
    w.heard.clear();
    other->transform().setPosition({0, 0, 0});
    EXPECT_TRUE(w.heard.empty());
    leaf->transform().setWatcher(&w);
    // The leaf goes while still watched, so its ancestors must stop counting it or the next change
    // would look for a watcher below them.
    engine().destroyImmediate(leaf);
    other->transform().setPosition({1, 0, 0});
    EXPECT_TRUE(w.heard.empty());
}

// A poser that counts what the transform asks of it and writes x = pose count when posing.
struct CountingPoser : TransformPoser {
    int poses = 0, released = 0, destroyed = 0;
    void pose(Transform& t) override {
        ++poses;
        t.setLocalPosition({static_cast<float>(poses), 0, 0}); // a setter inside: no call back
    }
    // The brackets let one increment pick its counter: gone means the transform itself is ending,
    // otherwise the poser is only being let go.
    void release(Transform&, bool gone) override { ++(gone ? destroyed : released); }
};

// Does nothing when told; attaching it is enough to push a poser off the transforms above.
struct Silent : TransformWatcher {
    void transformChanged(Transform&, bool) override {}
};

TEST_F(TransformTest, APoserIsAskedBeforeEveryReadAndLetsGoAtAWriteAWatcherOrTheEnd) {
    CountingPoser poser;
    GameObject* parent = engine().createObject("parent");
    GameObject* child = engine().createObject("child", &parent->transform());
    Transform& t = parent->transform();
    ASSERT_TRUE(t.setPoser(&poser, 7));
    EXPECT_EQ(t.poserKey(), 7u);
    EXPECT_FALSE(t.setPoser(&poser)) << "one poser at a time";
    // Every read poses again and the poser writes its running count, so x tells which read this
    // was: 1 here, 2 for the child's world position below.
    EXPECT_EQ(t.localPosition().x, 1.0f);
    EXPECT_EQ(child->transform().position().x, 2.0f) << "a child's world read reads the parent's values";
    // The results are dropped; these two reads only bring the count from 2 to 4.
    t.localRotation();
    t.localMatrix();
    EXPECT_EQ(poser.poses, 4);
    // A setter called from outside pose() takes the transform over, whereas the one inside
    // CountingPoser::pose() must not, or posing would end itself.
    t.setLocalScale(glm::vec3(2));
    EXPECT_EQ(poser.released, 1) << "someone else wrote it";
    EXPECT_EQ(t.poser(), nullptr);
    t.localPosition();
    EXPECT_EQ(poser.poses, 4);

    // A watcher at or below it needs every change as it happens.
    Silent silent;
    ASSERT_TRUE(t.setPoser(&poser));
    // Attaching the watcher to the child releases the poser on the parent, the second release so
    // far.
    child->transform().setWatcher(&silent);
    EXPECT_EQ(poser.released, 2);
    EXPECT_FALSE(t.setPoser(&poser)) << "refused while a watcher is below";
    child->transform().setWatcher(nullptr);

    ASSERT_TRUE(child->transform().setPoser(&poser));
    engine().destroy(child);
    // destroy() waits for the end of the frame, so the poser hears of it only once a frame has
    // run.
    frames(1);
    EXPECT_EQ(poser.destroyed, 1);
    EXPECT_EQ(poser.released, 2);
}

} // namespace
