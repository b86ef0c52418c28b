/*
 * Exercises the click action registry, which maps a pair of strings, component type and action, to
 * a callable on a component. Two small components are registered at namespace scope, some under
 * spellings that differ from their C++ names, and the tests look them up and call the results. The
 * components only count or record their calls, so a test can tell which method ran and how often.
 */
#include "platform/content.h"
#include "platform/ui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace engine;

namespace click_actions_test {

class Switchboard : public Component {
public:
    int taps = 0, resets = 0;
    void Tap() { ++taps; }
    void Reset() { ++resets; }
};
SPIDER_COMPONENT_AS(Switchboard, "SwichBord");
// The registered spelling differs from the method name on purpose: a lookup that used the C++ name
// would still pass if both were equal. Reset below has no separate spelling, so its method name is
// its content name.
SPIDER_CLICK_ACTION_AS(Switchboard, Tap, "Tapp");
SPIDER_CLICK_ACTION(Switchboard, Reset);

class Dial : public Component {
public:
    std::vector<int> turns;
    void Turn(int to) { turns.push_back(to); }
};
SPIDER_COMPONENT(Dial);
SPIDER_CLICK_ACTION_INT_AS(Dial, Turn, "TurnTo");

TEST(ClickActionsTest, ActionsAreFoundByContentNamesAndCallTheirMethods) {
    Switchboard board;
    ClickActions::find("SwichBord", "Tapp")(board);
    ClickActions::find("SwichBord", "Reset")(board);
    EXPECT_EQ(board.taps, 1);
    EXPECT_EQ(board.resets, 1);
    EXPECT_EQ(ClickActions::find("SwichBord", "Tap"), nullptr);
    EXPECT_EQ(ClickActions::find("Switchboard", "Tapp"), nullptr) << "the type goes by its content name";
}

TEST(ClickActionsTest, EachActionKnowsItsCppNamesAndFile) {
    std::vector<ClickActions::Info> all = ClickActions::all();
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end(), [](const auto& a, const auto& b) {
        return std::tie(a.type, a.action) < std::tie(b.type, b.action);
    }));
    auto tap =
        std::find_if(all.begin(), all.end(), [](const auto& i) { return i.type == "SwichBord" && i.action == "Tapp"; });
    ASSERT_NE(tap, all.end());
    EXPECT_EQ(tap->cppType, "Switchboard");
    EXPECT_EQ(tap->cppAction, "Tap");
    EXPECT_EQ(tap->file, "tests/platform/ui/click_actions_test.cpp");
}

// An action that takes a number gets the binding's argument, and only by its own kind of lookup.
TEST(ClickActionsTest, AnActionTakingANumberIsFoundByItsOwnLookupAndGetsTheArgument) {
    Dial dial;
    ASSERT_NE(ClickActions::findTakingInt("Dial", "TurnTo"), nullptr);
    ClickActions::findTakingInt("Dial", "TurnTo")(dial, 7);
    // One element with the value 7 proves both the argument and that the call happened once.
    EXPECT_EQ(dial.turns, std::vector<int>{7});
    // The two lookups return callables of different shapes, so each must miss the other's actions,
    // while exists() answers for both kinds.
    EXPECT_EQ(ClickActions::find("Dial", "TurnTo"), nullptr);
    EXPECT_EQ(ClickActions::findTakingInt("SwichBord", "Tapp"), nullptr);
    EXPECT_TRUE(ClickActions::exists("Dial", "TurnTo"));
    EXPECT_TRUE(ClickActions::exists("SwichBord", "Tapp"));
    EXPECT_FALSE(ClickActions::exists("Dial", "Turn"));
}

} // namespace click_actions_test
