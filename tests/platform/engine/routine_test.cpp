/*
 * Runs coroutine routines on a component and steps the engine frame by frame, checking when each
 * wait resumes, what ends a routine and where its frame memory comes from. The routines leave
 * their trace in counters on the component, which a test reads after stepping. Nothing here
 * sleeps: the tests pass frame lengths or frame counts, so waits end on simulated frames. The
 * frame lists are reached through static calls, so their counts are compared with a reading taken
 * beforehand.
 */
#include "tests/support/engine_fixture.h"

#include <vector>

using namespace engine;

namespace {

class Timed : public Component {
public:
    int fired = 0;
    int steps = 0;
    std::uint64_t firedFrame = 0;
    Routine after(float seconds, bool real) {
        if (real) co_await waitRealSeconds(seconds);
        else co_await waitSeconds(seconds);
        ++fired;
        firedFrame = time().frameCount;
    }
    // Never finishes by itself; it runs until something stops it or its component goes.
    Routine everyStep() {
        for (;;) {
            co_await nextPhysicsStep();
            ++steps;
        }
    }
    Routine failing() {
        co_await nextFrame();
        throw std::runtime_error("routine broke");
    }
    // The coroutine keeps a reference, not a copy, so the caller's bool must outlive the routine.
    Routine untilFlag(bool& flag) {
        co_await waitUntil([&flag] { return flag; });
        ++fired;
    }
};

class RoutineTest : public EngineTest {
protected:
    // Made on first use and then reused, so repeated calls in a test share one set of counters.
    // The object's name reappears in the expected error text of the exception test.
    Timed* timed() {
        if (!timed_) timed_ = engine().createObject("timer")->addComponent<Timed>();
        return timed_;
    }
    Timed* timed_ = nullptr;
};

// 0.125 is exact in binary, so the boundary is exact: four frames make 0.5, the fifth exceeds it.
TEST_F(RoutineTest, AScaledWaitFiresOnceOnTheFirstFrameThatExceedsIt) {
    timed()->startRoutine(timed()->after(0.5f, false));
    frames(4, 0.125f);
    EXPECT_EQ(timed()->fired, 0);
    frames(1, 0.125f);
    EXPECT_EQ(timed()->fired, 1);
    EXPECT_EQ(timed()->firedFrame, 5u);
    frames(10, 0.125f);
    EXPECT_EQ(timed()->fired, 1);
}

TEST_F(RoutineTest, TimeScaleZeroPausesScaledWaitsButNotRealOnes) {
    Timed* t = timed();
    engine().time().timeScale = 0.0f;
    t->startRoutine(t->after(0.5f, false), "scaled");
    t->startRoutine(t->everyStep(), "steps");
    frames(120);
    EXPECT_EQ(t->fired, 0);
    EXPECT_EQ(t->steps, 0);
    t->startRoutine(t->after(0.5f, true), "real");
    frames(40);
    EXPECT_EQ(t->fired, 1);
    engine().time().timeScale = 1.0f;
    frames(40);
    // Both waits add to the same counter: the real one made it 1 while scaled time stood still,
    // and the scaled one makes it 2.
    EXPECT_EQ(t->fired, 2);
    EXPECT_GT(t->steps, 0);
}

TEST_F(RoutineTest, PhysicsStepWaitsResumeOncePerStep) {
    timed()->startRoutine(timed()->everyStep());
    engine().step(0.06f);
    // One 0.06 s frame holds three physics steps, so the routine resumes three times within a
    // single engine step.
    EXPECT_EQ(timed()->steps, 3);
}

TEST_F(RoutineTest, StoppedByNameAndEndedWithTheirComponent) {
    Timed* t = timed();
    t->startRoutine(t->after(0.1f, false), "a");
    t->stopRoutine("a");
    frames(20);
    EXPECT_EQ(t->fired, 0);
    t->startRoutine(t->after(0.1f, false));
    EXPECT_EQ(engine().routines().count(), 1);
    engine().destroy(t);
    // Destruction is checked after a further step, whereas deactivation in the next test must
    // empty the count at once.
    engine().step(0.01f);
    EXPECT_EQ(engine().routines().count(), 0);
}

TEST_F(RoutineTest, DeactivationStopsRoutinesAndInactiveObjectsCannotStartThem) {
    Timed* t = timed();
    t->startRoutine(t->after(0.1f, false));
    t->gameObject().setActive(false);
    EXPECT_EQ(engine().routines().count(), 0);
    // A refused start returns 0 as its id and logs the one error counted below.
    EXPECT_EQ(t->startRoutine(t->after(0.1f, false)), 0u);
    EXPECT_EQ(Log::count(LogLevel::Error), 1);
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutine) {
    Timed* t = timed();
    t->startRoutine(t->failing());
    t->startRoutine(t->after(0.1f, false));
    frames(20);
    EXPECT_EQ(t->fired, 1);
    EXPECT_EQ(Log::count(LogLevel::Error), 1);
    EXPECT_EQ(Log::captured()[0].text, "routine broke (routine unnamed of Component of \"timer\")");
}

// Every class of frame a routine can have: all from the lists filled at start, and all back on
// them once the routines end; past the largest class a frame is the heap's and goes back to it.
TEST_F(RoutineTest, FramesComeFromTheirListsAndGoBack) {
    timed();
    struct Case {
        std::size_t bytes;
        std::size_t waiting; // on its list at start
    };
    const std::vector<Case> cases = {
        {1, RoutineFrames::kSpare},
        {RoutineFrames::kSmallest + 1, RoutineFrames::kSpare},
        {RoutineFrames::kLargest, RoutineFrames::kSpare},
        {RoutineFrames::kLargest + 1, 0},
    };
    for (const Case& k : cases) {
        // At least, not exactly: a list keeps extra frames given back to it, as this loop itself
        // leaves two more than it found.
        EXPECT_GE(RoutineFrames::waiting(k.bytes), k.waiting) << k.bytes;
        const std::size_t before = RoutineFrames::waiting(k.bytes);
        std::vector<void*> taken;
        // Two more than are waiting, so the list runs dry and the last two must come from
        // elsewhere. For the size past the largest, before is 0 and both are such frames, which no
        // list takes back.
        for (std::size_t i = 0; i < before + 2; ++i) taken.push_back(RoutineFrames::take(k.bytes));
        EXPECT_EQ(RoutineFrames::waiting(k.bytes), 0u) << k.bytes;
        for (void* frame : taken) RoutineFrames::give(frame, k.bytes);
        EXPECT_EQ(RoutineFrames::waiting(k.bytes), k.waiting == 0 ? 0 : before + 2) << k.bytes;
    }
    // A running routine holds one frame, which its end returns.
    const auto allWaiting = [] {
        std::size_t sum = 0;
        // Sizes double from class to class, so each list is summed once, whichever class the
        // routine's frame falls in.
        for (std::size_t bytes = RoutineFrames::kSmallest; bytes <= RoutineFrames::kLargest; bytes *= 2)
            sum += RoutineFrames::waiting(bytes);
        return sum;
    };
    const std::size_t waiting = allWaiting();
    timed()->startRoutine(timed()->after(0.05f, false));
    EXPECT_EQ(allWaiting(), waiting - 1);
    frames(10);
    EXPECT_EQ(timed()->fired, 1);
    EXPECT_EQ(allWaiting(), waiting);
}

TEST_F(RoutineTest, WaitUntilChecksFromTheNextFrame) {
    bool flag = true;
    timed()->startRoutine(timed()->untilFlag(flag));
    EXPECT_EQ(timed()->fired, 0);
    frames(1);
    EXPECT_EQ(timed()->fired, 1);
}

} // namespace
