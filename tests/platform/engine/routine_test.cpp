#include "tests/support/engine_fixture.h"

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
    Routine untilFlag(bool& flag) {
        co_await waitUntil([&flag] { return flag; });
        ++fired;
    }
};

class RoutineTest : public EngineTest {
protected:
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
    EXPECT_EQ(t->fired, 2);
    EXPECT_GT(t->steps, 0);
}

TEST_F(RoutineTest, PhysicsStepWaitsResumeOncePerStep) {
    timed()->startRoutine(timed()->everyStep());
    engine().step(0.06f);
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
    engine().step(0.01f);
    EXPECT_EQ(engine().routines().count(), 0);
}

TEST_F(RoutineTest, DeactivationStopsRoutinesAndInactiveObjectsCannotStartThem) {
    Timed* t = timed();
    t->startRoutine(t->after(0.1f, false));
    t->gameObject().setActive(false);
    EXPECT_EQ(engine().routines().count(), 0);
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
    EXPECT_NE(Log::captured()[0].text.find("routine broke"), std::string::npos);
}

TEST_F(RoutineTest, WaitUntilChecksFromTheNextFrame) {
    bool flag = true;
    timed()->startRoutine(timed()->untilFlag(flag));
    EXPECT_EQ(timed()->fired, 0);
    frames(1);
    EXPECT_EQ(timed()->fired, 1);
}

} // namespace
