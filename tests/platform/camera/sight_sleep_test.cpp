// CameraSight's watches and SightSleep: sleepers woken by what the camera sees, or by a move.
#include "platform/camera.h"
#include "tests/support/engine_fixture.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

class Counting : public Component {
public:
    int updates = 0;
    void onUpdate() override { ++updates; }
};

class SightSleepTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* eye = engine().createObject("Eye");
        eye->addComponent<Camera>(); // at the origin, looking down -Z
        sight = &cameraSight();
        frames(1);
    }
    Counting* sleeper(glm::vec3 at, std::uint64_t firstLook, std::uint32_t every, float farthest = 100.0f) {
        GameObject* o = engine().createObject("Sleeper");
        o->transform().setPosition(at);
        auto* c = o->addComponent<Counting>();
        c->sleep();
        CameraSight::Watch w;
        w.position = at;
        w.radius = 1.0f;
        w.farthest = farthest;
        w.firstLook = firstLook;
        w.every = every;
        sight->wakeWhenSeen(*c, w);
        return c;
    }
    std::uint64_t frame() { return engine().time().frameCount; }
    CameraSight* sight = nullptr;
};

TEST_F(SightSleepTest, ASleeperWakesOnTheFirstLookFrameThatSeesIt) {
    struct Case {
        const char* name;
        glm::vec3 at;
        float farthest;
        bool wakes;
    };
    const std::vector<Case> cases = {
        {"ahead", {0, 0, -10}, 100.0f, true},
        {"behind", {0, 0, 10}, 100.0f, false},
        {"beyond its distance", {0, 0, -150}, 100.0f, false},
        {"far ahead, cells away", {0, 0, -900}, 1000.0f, true},
    };
    for (const Case& k : cases) {
        const std::uint64_t firstLook = frame() + 3;
        Counting* c = sleeper(k.at, firstLook, 4, k.farthest);
        frames(2); // frames before the first look leave it be
        EXPECT_TRUE(c->asleep()) << k.name;
        frames(1);
        EXPECT_EQ(!c->asleep(), k.wakes) << k.name;
        EXPECT_EQ(c->updates, k.wakes ? 1 : 0) << k.name << ": woken before the updates of its frame";
        engine().destroy(&c->gameObject());
        frames(1);
    }
}

TEST_F(SightSleepTest, LooksComeEveryFewFramesAndStaleWatchesWakeNothing) {
    const std::uint64_t start = frame();
    Counting* c = sleeper({0, 0, 40}, start + 1, 4);               // behind the camera
    frames(2);                                                     // looked at (unseen) on start + 1
    engine().find("Eye")->transform().setEulerAngles({0, 180, 0}); // now it faces the sleeper
    frames(2);
    EXPECT_TRUE(c->asleep()) << "seen, but no look is due until start + 5";
    frames(1);
    EXPECT_FALSE(c->asleep());
    EXPECT_EQ(frame(), start + 5);

    Counting* d = sleeper({0, 0, 40}, frame() + 2, 4); // in view now
    d->wake();
    d->sleep(); // a second sleep with no watch of its own
    frames(8);
    EXPECT_TRUE(d->asleep()) << "the first sleep's watch is stale";
    EXPECT_EQ(sight->watchCount(), 0u) << "and dropped once looked at";
}

// Far past the camera's reach no look drops a stale watch, so a sleeper woken some other way and
// asleep again would pile watches up there: a full cell lets go of its stale ones first.
TEST_F(SightSleepTest, AFullCellDropsItsStaleWatchesBeforeItGrows) {
    const glm::vec3 far{0, 0, 5000};
    sight->expect(far); // room for one
    Counting* c = sleeper(far, frame() + 1, 1);
    for (int round = 0; round < 3; ++round) {
        c->wake();
        c->sleep();
        CameraSight::Watch w;
        w.position = far;
        w.farthest = 100.0f;
        sight->wakeWhenSeen(*c, w);
        frames(1);
        EXPECT_EQ(sight->watchCount(), 1u) << "round " << round;
    }
    Counting* d = sleeper(far, frame() + 1, 1); // a second live sleeper there grows the cell
    frames(1);
    EXPECT_EQ(sight->watchCount(), 2u);
    EXPECT_TRUE(c->asleep() && d->asleep());
}

TEST_F(SightSleepTest, AMoveWakesAndTheSleepSaysWhatItLeftOut) {
    GameObject* o = engine().createObject("Spun");
    o->transform().setPosition({0, 0, 50}); // behind the camera
    auto* c = o->addComponent<Counting>();
    frames(1);
    SightSleep nap;
    CameraSight::Watch w;
    w.position = o->transform().position();
    w.farthest = 100.0f;
    w.firstLook = frame() + 1;
    ASSERT_TRUE(nap.begin(*c, *sight, w));
    frames(5);
    EXPECT_TRUE(c->asleep());
    EXPECT_EQ(c->updates, 1);
    o->transform().setPosition({0, 0, 60});
    EXPECT_FALSE(c->asleep()) << "a move wakes at once";
    EXPECT_EQ(nap.sinceSleep().frames, 5u);
    frames(1);
    EXPECT_EQ(c->updates, 2);
    const SightSleep::Missed missed = nap.end();
    EXPECT_EQ(missed.frames, 5u) << "the frames it slept through";
    EXPECT_TRUE(missed.steady);
    EXPECT_NEAR(missed.seconds, 5.0f / 60.0f, 1e-5f);
    EXPECT_EQ(o->transform().watcher(), nullptr);

    SightSleep other;
    o->transform().setWatcher(&nap);
    EXPECT_FALSE(other.begin(*c, *sight, w)) << "a transform watched by someone else keeps its component awake";
    EXPECT_FALSE(c->asleep());
    o->transform().setWatcher(nullptr);

    ASSERT_TRUE(other.begin(*c, *sight, w));
    const SightSleep::Missed none = other.end(); // the destruction at the end of the frame it slept in
    EXPECT_EQ(none.frames, 0u);
    EXPECT_EQ(none.seconds, 0.0f);
}

TEST(SightSleepCountdown, CountsOnAsIfEveryFrameHadCounted) {
    struct Case {
        int countdown;
        std::uint64_t frames;
        int expected;
    };
    // Counting down from 3 by 8s: 3, 2, 1, (look) 8, 7, ...
    for (const Case& k : {Case{3, 0, 3}, Case{3, 2, 1}, Case{3, 3, 8}, Case{3, 4, 7}, Case{3, 11, 8}, Case{1, 8, 1}})
        EXPECT_EQ(SightSleep::countdownAfter(k.countdown, k.frames, 8), k.expected) << k.countdown << "+" << k.frames;
}

} // namespace
