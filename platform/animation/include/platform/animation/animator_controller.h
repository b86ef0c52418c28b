#pragma once
#include "platform/content/asset.h"
#include "platform/content/fields.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Trigger, Bool, Float, Int };
inline const EnumInfo& enumInfo(AnimatorParameterType) {
    static const EnumInfo info{{{"Trigger", 0}, {"Bool", 1}, {"Float", 2}, {"Int", 3}}};
    return info;
}

/// How a condition tests its parameter: If (trigger set, bool true), IfNot (bool false),
/// Greater and Less (float or int), Equals and NotEqual (int).
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
inline const EnumInfo& enumInfo(AnimatorConditionMode) {
    static const EnumInfo info{{{"If", 0}, {"IfNot", 1}, {"Greater", 2}, {"Less", 3}, {"Equals", 4}, {"NotEqual", 5}}};
    return info;
}

/// A named value the game sets on an animator; only the default of its type is read.
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    bool defaultBool = false;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    void visitFields(Fields& f) {
        f("name", name)("type", type)("defaultBool", defaultBool)("defaultFloat", defaultFloat)("defaultInt",
                                                                                                defaultInt);
    }
};

/// A state: its normalised time runs from 0 to 1 over length seconds at speed 1.
struct AnimatorState {
    std::string name;
    float speed = 1.0f;
    bool loop = true;
    float length = 1.0f;
    void visitFields(Fields& f) { f("name", name)("speed", speed)("loop", loop)("length", length); }
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
    void visitFields(Fields& f) { f("parameter", parameter)("mode", mode)("threshold", threshold); }
};

/// A move to state `to`, from state `from` or (anyState) from whichever state is current. It
/// fires when all conditions hold and, with hasExitTime, once the state's normalised time reached
/// exitTime (in every loop for a looping state with exitTime below 1). A transition from any state
/// re-enters its own target only with canTransitionToSelf.
struct AnimatorTransition {
    std::string from;
    bool anyState = false;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    bool canTransitionToSelf = false;
    void visitFields(Fields& f) {
        f("from", from)("anyState", anyState)("to", to)("conditions", conditions)("hasExitTime", hasExitTime);
        f("exitTime", exitTime)("canTransitionToSelf", canTransitionToSelf);
    }
};

/// A stable 32-bit id of a name (FNV-1a), the same on every run and machine.
int animatorNameHash(std::string_view name);

/// The state machine an Animator runs, as a shared data asset. Names are resolved to indexes once
/// at load (link), so an animator's frame compares numbers only.
class AnimatorController : public DataAsset {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::string defaultState; ///< empty: the first state
    std::vector<AnimatorTransition> transitions;

    void visitFields(Fields& f) override {
        f("parameters", parameters)("states", states)("defaultState", defaultState)("transitions", transitions);
    }
    void onLoaded() override { link(); }

    /// Checks the machine and resolves its names; throws ContentError naming the bad field.
    /// Loading calls it; code that fills a controller by hand calls it before use.
    void link();
    bool linked() const { return linked_; }

    /// Index of the parameter or state of that name or id, or -1. Linear in their count.
    int findParameter(std::string_view name) const;
    int findParameter(int hash) const;
    int findState(std::string_view name) const;
    int findState(int hash) const;
    int stateHash(int state) const { return stateHashes_[state]; }
    int defaultStateIndex() const { return defaultIndex_; }

    /// A transition with its names resolved to indexes.
    struct Linked {
        int to;
        int firstCondition;
        int conditionCount;
        bool hasExitTime;
        float exitTime;
        bool canTransitionToSelf;
    };
    struct LinkedCondition {
        int parameter;
        AnimatorConditionMode mode;
        float threshold;
    };
    /// Transitions from any state, in listed order.
    const std::vector<Linked>& anyStateTransitions() const { return anyState_; }
    /// Transitions leaving state, in listed order.
    const std::vector<Linked>& transitionsFrom(int state) const { return fromState_[state]; }
    const LinkedCondition& condition(int index) const { return conditions_[index]; }

private:
    bool linked_ = false;
    int defaultIndex_ = 0;
    std::vector<int> parameterHashes_;
    std::vector<int> stateHashes_;
    std::vector<LinkedCondition> conditions_;
    std::vector<Linked> anyState_;
    std::vector<std::vector<Linked>> fromState_;
};

} // namespace engine
