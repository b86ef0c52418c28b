/*
 * Runs animator state machines by hand-counted frames and checks which state they are in, how far
 * it has played and which warnings they gave. Most scenarios follow one path: a controller comes
 * from JSON or is built in code, an Animator gets it, parameters are set, and the next frame takes
 * a transition whose conditions hold. The first tests share one controller and record the states
 * entered, while table tests drop the engine between cases. Time is counted in plays of the state,
 * so 1.0 is one full length. The last test covers controllers that are refused while loading.
 */
#include "platform/animation.h"
#include "platform/content.h"
#include "tests/support/engine_fixture.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// Idle -Go-> Walk; any state -Hit-> Hit (no re-entry); any state -Again-> Walk (re-enters);
// Hit returns to Idle when it has played once.
const char* const kController = R"({"type": "AnimatorController",
  "parameters": [{"name": "Go"}, {"name": "Hit"}, {"name": "Again"},
                 {"name": "Grounded", "type": "Bool", "defaultBool": true},
                 {"name": "Speed", "type": "Float", "defaultFloat": 0.5},
                 {"name": "Lives", "type": "Int", "defaultInt": 3}],
  "states": [{"name": "Idle"}, {"name": "Walk", "length": 2}, {"name": "Hit", "loop": false, "length": 0.5}],
  "defaultState": "Idle",
  "transitions": [
    {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Go"}]},
    {"anyState": true, "to": "Hit", "conditions": [{"parameter": "Hit"}]},
    {"anyState": true, "to": "Walk", "canTransitionToSelf": true, "conditions": [{"parameter": "Again"}]},
    {"from": "Hit", "to": "Idle", "hasExitTime": true, "exitTime": 1}]})";

// Frames of 1/8 s keep every time sum exact.
constexpr float kFrame = 0.125f;

class AnimatorTest : public EngineTest {
protected:
    // Writes the controller as an asset and loads it back, so these tests pass through the content
    // reader too. The listener is added after the controller is set, and entered then lists the
    // states reached by transitions, not the starting one.
    Animator* make(const std::string& controllerJson = kController) {
        assets.write("data/states.json", controllerJson);
        animator_ = engine().createObject("Rig")->addComponent<Animator>();
        animator_->setController(resources().load<AnimatorController>("data/states"));
        animator_->onStateChanged.add([this](const std::string& s) { entered.push_back(s); });
        return animator_;
    }
    // One step is 1/8 s of time, so 8 steps make a second.
    void step(int n = 1) { frames(n, kFrame); }
    Animator* animator_ = nullptr;
    std::vector<std::string> entered;
};

TEST_F(AnimatorTest, ATriggerMovesFromItsStateAndIsUsedUp) {
    Animator* a = make();
    EXPECT_TRUE(a->isInState("Idle"));
    EXPECT_TRUE(a->getBool("Grounded"));
    EXPECT_FLOAT_EQ(a->getFloat("Speed"), 0.5f);
    // Parameters can be reached by name or by the hash of the name; here the hash finds the same
    // default.
    EXPECT_EQ(a->getInteger(Animator::stringToHash("Lives")), 3);

    step(2);
    EXPECT_TRUE(a->isInState("Idle")) << "no condition holds yet";
    a->setTrigger("Go");
    step();
    EXPECT_EQ(a->currentStateName(), "Walk");
    EXPECT_EQ(a->currentStateHash(), Animator::stringToHash("Walk"));
    EXPECT_FALSE(a->isTriggerSet("Go")) << "the firing transition consumes its trigger";
    EXPECT_EQ(entered, (std::vector<std::string>{"Walk"}));
}

TEST_F(AnimatorTest, AnyStateTransitionsReEnterTheirTargetOnlyWhenAllowed) {
    Animator* a = make();
    // Hit lasts 0.5 s, so each 1/8 s frame plays a quarter of it. The frame that enters a state
    // leaves its time at 0.
    a->setTrigger(Animator::stringToHash("Hit"));
    step();
    ASSERT_TRUE(a->isInState("Hit"));

    step();
    a->setTrigger("Hit"); // already in Hit, and this transition may not re-enter it
    step();
    EXPECT_TRUE(a->isInState("Hit"));
    // Two frames after entry make 2 * 0.25 = 0.5; a restart would have put it back to 0.
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.5f) << "not restarted";
    EXPECT_TRUE(a->isTriggerSet("Hit")) << "an unused trigger stays set";

    // Left set, this trigger would send the animator from Idle straight back into Hit.
    a->resetTrigger("Hit");
    step(2); // Hit has played once: back to Idle by exit time
    ASSERT_TRUE(a->isInState("Idle"));
    a->setTrigger("Again");
    step(3);
    ASSERT_TRUE(a->isInState("Walk"));
    // The first of the three frames enters Walk at time 0, and the other two add 0.25 s of its 2
    // s, which is 0.125.
    EXPECT_FLOAT_EQ(a->normalizedTime(), 2 * kFrame / 2.0f);
    a->setTrigger("Again"); // this one may re-enter Walk
    step();
    EXPECT_TRUE(a->isInState("Walk"));
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.0f) << "re-entered";
    // Walk is listed twice because entering the same state again is reported as a change as well.
    EXPECT_EQ(entered, (std::vector<std::string>{"Hit", "Idle", "Walk", "Walk"}));
}

TEST_F(AnimatorTest, ATriggerWaitsUntilATransitionUsesItOrItIsReset) {
    Animator* a = make();
    a->setTrigger("Hit");
    step();
    a->setTrigger("Go"); // only Idle uses Go
    // These bring Hit to 0.75, so Go has been waiting for three frames without being used or lost.
    step(3);
    EXPECT_TRUE(a->isInState("Hit"));
    EXPECT_TRUE(a->isTriggerSet("Go"));
    // One frame takes one transition: this one ends Hit, and Go must wait for the next although
    // Idle could use it.
    step(); // Hit ends: Idle, where Go is used on the next frame
    EXPECT_TRUE(a->isInState("Idle"));
    step();
    EXPECT_TRUE(a->isInState("Walk"));
    EXPECT_FALSE(a->isTriggerSet("Go"));

    a->setTrigger("Hit");
    step();
    a->setTrigger("Go");
    a->resetTrigger(Animator::stringToHash("Go"));
    // Four frames play Hit to its end, and the two left over would be enough for Idle to use Go if
    // it were still set.
    step(6);
    EXPECT_TRUE(a->isInState("Idle")) << "a reset trigger is gone";
}

TEST_F(AnimatorTest, UnknownNamesAndWrongTypesWarnOnceAndChangeNothing) {
    Animator* a = make();
    // Three rounds of the same four mistakes must give 4 warnings, not 12.
    for (int i = 0; i < 3; ++i) {
        a->setTrigger("Jump");
        a->setTrigger(Animator::stringToHash("Jump"));
        a->setFloat("Go", 1.0f);
        EXPECT_FALSE(a->isInState("Fly"));
    }
    step();
    EXPECT_TRUE(a->isInState("Idle"));
    // The float written to the trigger was refused, so it did not set it.
    EXPECT_FALSE(a->isTriggerSet("Go"));
    EXPECT_EQ(Log::count(LogLevel::Warning), 4);
    EXPECT_TRUE(logged(LogLevel::Warning, R"(Animator on "Rig": no parameter "Jump")"));
    // The same missing name counts as another problem when given as a hash, and the message can
    // then show just the number.
    EXPECT_TRUE(logged(LogLevel::Warning,
                       "Animator on \"Rig\": no parameter with id " + std::to_string(Animator::stringToHash("Jump"))));
    EXPECT_TRUE(logged(LogLevel::Warning, R"(Animator on "Rig": parameter "Go" is a Trigger, not a Float)"));
    EXPECT_TRUE(logged(LogLevel::Warning, R"(Animator on "Rig": no state "Fly")"));
}

// Each expected value is 1 s * animator speed * state speed * time scale / 2 s of length. For the
// third case that is 0.5 * 1.5 / 2 = 0.375. The second case ends on 1.0 in a looping state, so the
// time is not wrapped back to 0.
TEST_F(AnimatorTest, NormalisedTimeFollowsScaledTimeTimesBothSpeeds) {
    struct Case {
        float animatorSpeed, stateSpeed, timeScale, expected;
    };
    // One second of frames through a state of length 2.
    const Case cases[] = {{1, 1, 1, 0.5f}, {2, 1, 1, 1.0f}, {0.5f, 1.5f, 1, 0.375f}, {1, 1, 0.5f, 0.25f}, {0, 1, 1, 0}};
    for (const Case& c : cases) {
        // Drops the engine of the previous case, so that its animator and time scale do not reach
        // this one.
        engine_.reset();
        AnimatorController controller;
        // The values are name, speed, whether it loops, and length in seconds. No default state is
        // named, so the animator starts in the only one.
        controller.states = {{"Run", c.stateSpeed, true, 2.0f}};
        auto shared = std::make_shared<AnimatorController>(std::move(controller));
        Animator* a = engine().createObject("Runner")->addComponent<Animator>();
        a->setController(shared);
        a->speed = c.animatorSpeed;
        engine().time().timeScale = c.timeScale;
        step(8);
        EXPECT_FLOAT_EQ(a->normalizedTime(), c.expected)
            << "speed " << c.animatorSpeed << " state speed " << c.stateSpeed << " time scale " << c.timeScale;
    }
}

TEST_F(AnimatorTest, ConditionsCompareEachParameterType) {
    using T = AnimatorParameterType;
    using M = AnimatorConditionMode;
    // The value is kept as a float for each type; the setters below turn it into a bool or an int.
    struct Case {
        T type;
        M mode;
        float threshold;
        float value;
        bool moves;
    };
    // Greater and Less are strict: 0.5 does not pass Greater 0.5, and 2 does not pass Less 2.
    const Case cases[] = {
        {T::Bool, M::If, 0, 1, true},
        {T::Bool, M::If, 0, 0, false},
        {T::Bool, M::IfNot, 0, 0, true},
        {T::Float, M::Greater, 0.5f, 0.7f, true},
        {T::Float, M::Greater, 0.5f, 0.5f, false},
        {T::Float, M::Less, 0.5f, 0.2f, true},
        {T::Int, M::Equals, 3, 3, true},
        {T::Int, M::Equals, 3, 2, false},
        {T::Int, M::NotEqual, 3, 2, true},
        {T::Int, M::Greater, 2, 3, true},
        {T::Int, M::Less, 2, 2, false},
    };
    for (const Case& c : cases) {
        engine_.reset();
        auto controller = std::make_shared<AnimatorController>();
        controller->parameters = {{"p", c.type}};
        controller->states = {{"A"}, {"B"}};
        // The values are the source, the any-state flag, the target and the conditions. A comes
        // first in the list and is where the animator starts.
        controller->transitions = {{"A", false, "B", {{"p", c.mode, c.threshold}}}};
        Animator* a = engine().createObject("Tester")->addComponent<Animator>();
        a->setController(controller);
        if (c.type == T::Bool) a->setBool("p", c.value != 0);
        if (c.type == T::Float) a->setFloat("p", c.value);
        if (c.type == T::Int) a->setInteger("p", static_cast<int>(c.value));
        step();
        EXPECT_EQ(a->isInState("B"), c.moves)
            << enumInfo(c.mode).nameOf(static_cast<int>(c.mode)) << " " << c.threshold << " with " << c.value;
    }
}

// A state that waits on parameters alone is not checked again every frame, yet a value set after
// many quiet frames still moves it on the next one, and its time runs on meanwhile.
TEST_F(AnimatorTest, AValueSetAfterQuietFramesStillMovesTheState) {
    using T = AnimatorParameterType;
    using M = AnimatorConditionMode;
    for (T type : {T::Trigger, T::Bool, T::Float, T::Int}) {
        engine_.reset();
        auto controller = std::make_shared<AnimatorController>();
        controller->parameters = {{"p", type}};
        controller->states = {{"A"}, {"B"}};
        // A trigger or bool is tested with If. A number must be above 0, which its starting value
        // is not, so A holds until the value is set.
        const M mode = type == T::Trigger || type == T::Bool ? M::If : M::Greater;
        controller->transitions = {{"A", false, "B", {{"p", mode, 0.0f}}}};
        Animator* a = engine().createObject("Tester")->addComponent<Animator>();
        a->setController(controller);
        step(20);
        EXPECT_TRUE(a->isInState("A"));
        EXPECT_TRUE(a->asleep()) << "a resting animator leaves the frame loop";
        // 20 frames are 2.5 s, and A has the default length of 1 s, so two and a half loops are
        // counted even though the animator was asleep.
        EXPECT_FLOAT_EQ(a->normalizedTime(), 20 * kFrame);
        if (type == T::Trigger) a->setTrigger("p");
        if (type == T::Bool) a->setBool("p", true);
        if (type == T::Float) a->setFloat("p", 0.7f);
        if (type == T::Int) a->setInteger("p", 1);
        // A single frame has to be enough, so setting the value must wake the animator.
        step();
        EXPECT_TRUE(a->isInState("B")) << static_cast<int>(type);
    }
}

TEST_F(AnimatorTest, ARestingAnimatorsTimeStandsStillWhileItIsDisabled) {
    Animator* a = make();
    // With no condition met, Idle goes to rest, and these 8 frames bring its time to 1.0.
    step(8);
    ASSERT_TRUE(a->asleep());
    a->setEnabled(false);
    step(8);
    a->setEnabled(true);
    step(8);
    // Of the 24 frames so far the 8 spent disabled do not count, which leaves 16 / 8 = 2.0.
    EXPECT_FLOAT_EQ(a->normalizedTime(), 16 * kFrame);
    a->speed = 2.0f; // a rest runs on at the pace it began with, so its time never jumps
    // At the new speed these 4 frames would add 1.0; at the old pace they add 0.5, giving 2.5.
    step(4);
    EXPECT_FLOAT_EQ(a->normalizedTime(), 20 * kFrame);
    a->setTrigger("Go");
    step();
    EXPECT_TRUE(a->isInState("Walk"));
    EXPECT_EQ(entered, (std::vector<std::string>{"Walk"}));
}

TEST_F(AnimatorTest, ExitTimeIsReachedOnceEachLoopEvenWhenAFrameStepsOverIt) {
    auto controller = std::make_shared<AnimatorController>();
    controller->parameters = {{"ready", AnimatorParameterType::Bool}};
    controller->states = {{"Loop"}, {"Once", 1.0f, false, 1.0f}, {"Done"}};
    // The last two values turn on the exit time and put it at 0.9 of a play. The condition has to
    // hold as well.
    AnimatorTransition fromLoop{"Loop", false, "Once", {{"ready"}}, true, 0.9f};
    AnimatorTransition fromOnce{"Once", false, "Done", {}, true, 1.0f};
    // The second transition has no condition at all, so the exit time alone ends Once.
    controller->transitions = {fromLoop, fromOnce};
    Animator* a = engine().createObject("Tester")->addComponent<Animator>();
    a->setController(controller);

    frames(3, 0.25f);
    EXPECT_TRUE(a->isInState("Loop")) << "0.75: the bool is not set";
    a->setBool("ready", true);
    frames(1, 0.25f); // 0.75 -> 1.0 passes 0.9 without landing in 0.9..1
    EXPECT_TRUE(a->isInState("Once"));
    frames(3, 0.25f);
    EXPECT_TRUE(a->isInState("Once")) << "0.75 of a state that plays once";
    // Brings Once to 1.0, the end of its single play, where the exit time lets it go.
    frames(1, 0.25f);
    EXPECT_TRUE(a->isInState("Done"));
}

TEST_F(AnimatorTest, ABrokenControllerIsRefusedAtLoadNamingTheField) {
    struct Case {
        std::string body;
        std::string expected;
    };
    // Two good states shared by most cases, so that the mistake added after them is the one
    // reported.
    const std::string states = R"("states": [{"name": "A"}, {"name": "B"}])";
    const Case cases[] = {
        {R"("states": [])", R"(field "states": a controller needs at least one state)"},
        {R"("states": [{"name": "A", "length": 0}])",
         R"(field "states[0].length": a state's length must be above 0 seconds)"},
        {R"("states": [{"name": "A"}, {"name": "A"}])", R"(field "states[1].name": state "A" is listed twice)"},
        {states + R"(, "defaultState": "C")", R"(field "defaultState": no state "C")"},
        {states + R"(, "transitions": [{"from": "A", "to": "C", "hasExitTime": true}])",
         R"(field "transitions[0].to": no state "C")"},
        {states + R"(, "transitions": [{"from": "A", "to": "B"}])",
         R"(field "transitions[0].conditions": a transition needs a condition or an exit time, or it would fire every frame)"},
        {states + R"(, "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "go"}]}])",
         R"(field "transitions[0].conditions[0].parameter": no parameter "go")"},
        {states + R"(, "parameters": [{"name": "n", "type": "Int"}],
            "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "n", "mode": "If"}]}])",
         R"(field "transitions[0].conditions[0].mode": mode If does not apply to a Int parameter)"},
        {states + R"(, "parameters": [{"name": "n", "type": "Int"}],
            "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "n", "mode": "Equals", "threshold": 1.5}]}])",
         R"(field "transitions[0].conditions[0].threshold": an Int condition needs a whole-number threshold)"},
        {states + R"(, "parameters": [{"name": "go"}, {"name": "go"}])",
         R"(field "parameters[1].name": parameter "go" is listed twice)"},
    };
    for (const Case& c : cases) {
        // The body is only the inside of the object; the type and the braces are added here.
        assets.write("data/bad.json", R"({"type": "AnimatorController", )" + c.body + "}");
        // Each case writes to the same path, so the cache has to be emptied for the new text to be
        // read.
        resources().clear();
        std::string error;
        try {
            // If this loads after all, error stays empty and the comparison below fails the case.
            resources().load<AnimatorController>("data/bad");
        } catch (const ContentError& e) {
            error = e.what();
        }
        // A message names the file, the component and the path to the field, with list positions
        // counted from 0.
        EXPECT_EQ(error, assets.str() + "/data/bad.json: component \"AnimatorController\" " + c.expected);
    }
}

} // namespace
