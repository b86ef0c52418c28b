/*
 * Checks the small helpers that game code builds on: scene singletons, ranges, an object pool and
 * one-shot timers. Most tests create their objects in code and advance time by hand with fixed
 * steps, so expected values can be worked out exactly. Destroyed objects and running timers need
 * frames to pass before their results show.
 */
#include "game/core/function_timer.h"
#include "game/core/object_pooler.h"
#include "game/core/range_by.h"
#include "game/core/singleton_local.h"
#include "tests/support/engine_fixture.h"

using namespace game;

namespace toolkit_test {

// Passes its own type to the base, so its instance is separate from that of any other singleton
// type.
class Registry : public SingletonLocal<Registry> {};
SPIDER_COMPONENT(Registry);

// Adds nothing of its own; the poolID read below is inherited.
class Pooled : public engine::Component, public IPooled<Pooled> {};
SPIDER_COMPONENT(Pooled);

class ToolkitTest : public EngineTest {};

TEST_F(ToolkitTest, TheFirstCreatedSingletonIsTheInstanceAndADuplicateIsNotReturned) {
    auto* first = engine().createObject("a")->addComponent<Registry>();
    auto* second = engine().createObject("b")->addComponent<Registry>();
    EXPECT_EQ(Registry::Instance(), first);
    engine().destroy(&first->gameObject());
    // Gives the destruction a frame to take effect before the instance is asked for again.
    frames(1);
    EXPECT_EQ(Registry::Instance(), second) << "found afresh by search once the first is gone";
}

TEST_F(ToolkitTest, InstanceMakesANamedObjectWhenTheSceneHasNone) {
    engine();
    Registry* made = Registry::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name(), "Registry");
    EXPECT_EQ(Registry::Instance(), made);
}

TEST_F(ToolkitTest, RangeByClampsAndValidatesAroundFrom) {
    // The arguments are a centre and the distances below and above it: 0, 2 and 3 give -2 to 3.
    // Both ends count as valid, so -5 clamps to -2 and 5 to 3.
    RangeBy r(0, 2, 3);
    struct Case {
        float in, clamped;
        bool valid;
    };
    for (Case c : {Case{-5, -2, false}, Case{5, 3, false}, Case{-2, -2, true}, Case{3, 3, true}, Case{1, 1, true}}) {
        EXPECT_EQ(r.Clamp(c.in), c.clamped) << c.in;
        EXPECT_EQ(r.Validate(c.in), c.valid) << c.in;
    }
    engine();
    for (int i = 0; i < 100; ++i) {
        float v = r.RandomValue();
        EXPECT_TRUE(v >= -2 && v <= 3);
    }
    // Range takes its two ends directly, so 0 clamps to 1 and 4.5 lies outside.
    Range plain(1, 4);
    EXPECT_EQ(plain.Clamp(0), 1);
    EXPECT_FALSE(plain.Validate(4.5f));
}

TEST_F(ToolkitTest, ThePoolHandsOutTheHighestIdFirstAndTheLastFreedNext) {
    auto* source = engine().createObject("Bullet")->addComponent<Pooled>();
    ObjectPooler<Pooled> pool;
    // Makes three copies with ids 0 to 2. They come out as from a stack, 2 first, and a freed one
    // goes back on top.
    pool.Initialize(3, *source);
    EXPECT_NE(engine().find("Bullets"), nullptr) << "a parent named after the template";
    Pooled* a = pool.GetNew();
    Pooled* b = pool.GetNew();
    Pooled* c = pool.GetNew();
    EXPECT_EQ(a->poolID, 2);
    EXPECT_EQ(b->poolID, 1);
    EXPECT_EQ(c->poolID, 0);
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_EQ(pool.GetNew(), nullptr) << "an empty pool hands out nothing";
    pool.Free(b);
    EXPECT_FALSE(b->gameObject().activeSelf());
    pool.Free(b); // freed twice: must not be handed to two users
    // Had the second Free added b again, the next GetNew would return it once more instead of
    // null.
    EXPECT_EQ(pool.GetNew(), b);
    EXPECT_EQ(pool.GetNew(), nullptr);
}

TEST_F(ToolkitTest, ATimerFiresOnceOnTheFirstFrameItsTimeRunsOut) {
    engine();
    int fired = 0;
    FunctionTimer::Create([&] { ++fired; }, 0.5f);
    // Four steps of 0.125 add up to exactly 0.5 with no rounding, and reaching zero is not enough:
    // the timer fires on the fifth step, once its time has gone below zero.
    frames(4, 0.125f);
    EXPECT_EQ(fired, 0);
    frames(1, 0.125f);
    EXPECT_EQ(fired, 1);
    frames(8, 0.125f);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(FunctionTimer::activeTimerList.empty());
}

TEST_F(ToolkitTest, AnImageTimerEmptiesItsFillAsTheTimeRunsOut) {
    auto* image = engine().createObject("Cooldown")->addComponent<engine::Image>();
    image->fillMethod = engine::FillMethod::Radial360;
    int fired = 0;
    FunctionTimer::Create([&] { ++fired; }, *image, 1.0f);
    // Half of the 1 s is used up, so the fill is 0.5. Three more steps make 1.25 s, which would
    // give -0.25 if the fill were not held at 0.
    frames(2, 0.25f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.5f);
    frames(3, 0.25f);
    EXPECT_EQ(image->fillAmount(), 0.0f) << "never below empty";
    EXPECT_EQ(fired, 1);
}

TEST_F(ToolkitTest, StoppedTimersAndTimersOfAnUnloadedSceneNeverFire) {
    engine();
    int fired = 0;
    // Two timers share one name, and neither may fire after the stop.
    FunctionTimer::Create([&] { ++fired; }, 0.1f, "reload");
    FunctionTimer::Create([&] { ++fired; }, 0.1f, "reload");
    FunctionTimer::StopTimer("reload");
    // Has no name and is never stopped, so only the scene change can keep it from firing.
    FunctionTimer::Create([&] { ++fired; }, 0.1f);
    assets.write("build.json", R"({"scenes": [{"index": 0, "name": "Empty", "file": "empty"}]})");
    assets.write("empty.json", R"({"objects": []})");
    loadSceneFile("empty", "Empty", 0);
    frames(30);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(FunctionTimer::activeTimerList.empty());
}

} // namespace toolkit_test
