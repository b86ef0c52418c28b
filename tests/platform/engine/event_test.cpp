/*
 * Exercises Event: handlers are added, raised in order, and taken out by subscription, by clear or
 * by the death of their owner. Several tests change the handler list from inside a raise, where
 * the pass under way keeps the handlers it began with.
 */
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {

class Listener : public Component {};

class EventTest : public EngineTest {};

TEST_F(EventTest, HandlersRunInOrderAndCanBeRemoved) {
    Event<int> e;
    std::vector<int> seen;
    e.add([&](int v) { seen.push_back(v * 1); });
    Subscription second = e.add([&](int v) { seen.push_back(v * 10); });
    e.raise(1);
    e.remove(second);
    e.raise(2);
    // The first raise gives 1 * 1 and 1 * 10; the second gives only 2 * 1, as a surviving second
    // handler would have added 20.
    EXPECT_EQ(seen, (std::vector<int>{1, 10, 2}));
}

TEST_F(EventTest, AHandlerOfADestroyedComponentIsSkippedAndDropped) {
    Event<> e;
    int calls = 0;
    auto* owner = engine().createObject("o")->addComponent<Listener>();
    e.add(owner, [&] { ++calls; });
    e.raise();
    engine().destroy(&owner->gameObject());
    engine().step(0.01f);
    e.raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(e.count(), 0);
}

TEST_F(EventTest, ChangesDuringARaiseTakeEffectNextRaise) {
    Event<> e;
    std::vector<std::string> seen;
    // Declared ahead of the first handler, which captures it by reference and so sees the value
    // assigned further down.
    Subscription later = 0;
    e.add([&] {
        seen.push_back("first");
        e.add([&] { seen.push_back("added"); });
        e.remove(later);
    });
    later = e.add([&] { seen.push_back("removed"); });
    e.raise();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "removed"}));
    seen.clear();
    e.raise();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "added"}));
}

TEST_F(EventTest, ClearingInsideARaiseIsSafe) {
    Event<> e;
    int calls = 0;
    e.add([&] {
        ++calls;
        e.clear();
    });
    e.add([&] { ++calls; });
    e.raise();
    e.raise();
    // Both calls come from the first raise: the second handler still runs after the clear, and the
    // next raise finds none.
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(e.empty());
}

TEST_F(EventTest, AnExceptionStopsTheRemainingHandlers) {
    Event<> e;
    int after = 0;
    e.add([] { throw std::runtime_error("stop"); });
    e.add([&] { ++after; });
    EXPECT_THROW(e.raise(), std::runtime_error);
    EXPECT_EQ(after, 0);
    e.clear();
    EXPECT_TRUE(e.empty());
}

} // namespace
