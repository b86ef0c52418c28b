/*
 * Checks an animator controller's authored data and turns its names into indices. link() works in
 * dependency order: parameters, then states, then the default state, then transitions, whose names
 * are looked up in the lists already checked. It fills parallel hash tables, one flat condition
 * array and per-state transition lists that refer to each other by index. Bad data throws a
 * ContentError carrying the path of the offending field.
 */
#include "platform/animation/animator_controller.h"

#include "platform/content/content_error.h"
#include "platform/content/type_registry.h"

#include <fmt/format.h>

#include <cmath>

namespace engine {

SPIDER_DATA_ASSET(AnimatorController);

// 32-bit FNV-1a over the bytes of the name. The unsigned arithmetic wraps on overflow, and the
// cast to unsigned char gives bytes above 127 the same hash whether char is signed or not.
// Different names can collide, which link() checks for.
int animatorNameHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

namespace {

// A Trigger can only be tested for being set, a Bool for either value, and a Float only by Greater
// or Less. Int takes every mode except the two boolean ones.
bool modeFits(AnimatorParameterType type, AnimatorConditionMode mode) {
    using M = AnimatorConditionMode;
    switch (type) {
    case AnimatorParameterType::Trigger: return mode == M::If;
    case AnimatorParameterType::Bool: return mode == M::If || mode == M::IfNot;
    case AnimatorParameterType::Float: return mode == M::Greater || mode == M::Less;
    case AnimatorParameterType::Int: return mode != M::If && mode != M::IfNot;
    }
    // Reached only when the type holds a value outside the four cases, which then fits no mode.
    return false;
}

// Linear search that returns the first match, or -1 when nothing has that name.
template <class T>
int findByName(const std::vector<T>& items, std::string_view name) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].name == name) return static_cast<int>(i);
    return -1;
}

// The position found doubles as the index of the parameter or state, because link() pushes exactly
// one hash per item in list order.
int findByHash(const std::vector<int>& hashes, int hash) {
    for (std::size_t i = 0; i < hashes.size(); ++i)
        if (hashes[i] == hash) return static_cast<int>(i);
    return -1;
}

} // namespace

void AnimatorController::link() {
    // Cleared first, so a throw anywhere below leaves the controller marked unlinked even though
    // some tables are already partly filled.
    linked_ = false;
    parameterHashes_.clear();
    stateHashes_.clear();
    conditions_.clear();
    anyState_.clear();
    fromState_.clear();

    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const std::string field = fmt::format("parameters[{}].name", i);
        const AnimatorParameter& p = parameters[i];
        if (p.name.empty()) throw ContentError("a parameter needs a name").atField(field);
        const int hash = animatorNameHash(p.name);
        // Lookups by hash could not tell two items with equal hashes apart, so both cases are
        // refused. Comparing the names only picks the message: a repeated name or a true
        // collision.
        if (int other = findByHash(parameterHashes_, hash); other >= 0)
            throw ContentError(parameters[other].name == p.name
                                   ? fmt::format("parameter \"{}\" is listed twice", p.name)
                                   : fmt::format("parameters \"{}\" and \"{}\" share one id; rename one",
                                                 parameters[other].name, p.name))
                .atField(field);
        parameterHashes_.push_back(hash);
    }
    if (states.empty()) throw ContentError("a controller needs at least one state").atField("states");
    for (std::size_t i = 0; i < states.size(); ++i) {
        const AnimatorState& s = states[i];
        if (s.name.empty()) throw ContentError("a state needs a name").atField(fmt::format("states[{}].name", i));
        // Written as a negated comparison so that NaN is refused along with zero and negative
        // lengths.
        if (!(s.length > 0.0f))
            throw ContentError("a state's length must be above 0 seconds").atField(fmt::format("states[{}].length", i));
        const int hash = animatorNameHash(s.name);
        if (int other = findByHash(stateHashes_, hash); other >= 0)
            throw ContentError(
                states[other].name == s.name
                    ? fmt::format("state \"{}\" is listed twice", s.name)
                    : fmt::format("states \"{}\" and \"{}\" share one id; rename one", states[other].name, s.name))
                .atField(fmt::format("states[{}].name", i));
        stateHashes_.push_back(hash);
    }
    // An empty defaultState selects the first state, which exists because an empty list was
    // refused above.
    defaultIndex_ = defaultState.empty() ? 0 : findState(defaultState);
    if (defaultIndex_ < 0) throw ContentError(fmt::format("no state \"{}\"", defaultState)).atField("defaultState");

    // One list per state, indexed like states; a state without outgoing transitions keeps an empty
    // list.
    fromState_.resize(states.size());
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        const AnimatorTransition& t = transitions[i];
        const std::string at = fmt::format("transitions[{}]", i);
        // The current size of conditions_ marks where this transition's conditions will begin. If
        // the first transition has two conditions and the second has one, they start at 0 and 2
        // with counts 2 and 1.
        Linked linked{findState(t.to),      static_cast<int>(conditions_.size()), 0, t.hasExitTime, t.exitTime,
                      t.canTransitionToSelf};
        if (linked.to < 0) throw ContentError(fmt::format("no state \"{}\"", t.to)).atField(at + ".to");
        // Stays -1 for a transition from any state, which sends it to anyState_ at the end of the
        // loop.
        int from = -1;
        if (t.anyState) {
            if (!t.from.empty())
                throw ContentError("a transition from any state names no \"from\" state").atField(at + ".from");
        } else {
            from = findState(t.from);
            if (from < 0) throw ContentError(fmt::format("no state \"{}\"", t.from)).atField(at + ".from");
        }
        if (t.conditions.empty() && !t.hasExitTime)
            throw ContentError("a transition needs a condition or an exit time, or it would fire every frame")
                .atField(at + ".conditions");
        // Zero and values above 1 are accepted; only negative times are refused.
        if (t.hasExitTime && t.exitTime < 0.0f)
            throw ContentError("an exit time cannot be negative").atField(at + ".exitTime");
        for (std::size_t c = 0; c < t.conditions.size(); ++c) {
            const AnimatorCondition& cond = t.conditions[c];
            const std::string cat = fmt::format("{}.conditions[{}]", at, c);
            const int p = findParameter(cond.parameter);
            if (p < 0)
                throw ContentError(fmt::format("no parameter \"{}\"", cond.parameter)).atField(cat + ".parameter");
            const AnimatorParameterType type = parameters[p].type;
            if (!modeFits(type, cond.mode))
                throw ContentError(fmt::format("mode {} does not apply to a {} parameter",
                                               enumInfo(cond.mode).nameOf(static_cast<int>(cond.mode)),
                                               enumInfo(type).nameOf(static_cast<int>(type))))
                    .atField(cat + ".mode");
            // A threshold of 2.0 passes and 2.5 throws. Float parameters skip this test.
            if (type == AnimatorParameterType::Int && cond.threshold != std::round(cond.threshold))
                throw ContentError("an Int condition needs a whole-number threshold").atField(cat + ".threshold");
            // Stores the parameter's index rather than its name, so link() must run again after
            // parameters are reordered or removed.
            conditions_.push_back({p, cond.mode, cond.threshold});
        }
        // The count is set once every condition has been appended, closing the range that began at
        // the size noted above.
        linked.conditionCount = static_cast<int>(t.conditions.size());
        (from < 0 ? anyState_ : fromState_[from]).push_back(linked);
    }
    // Reached only when every check has passed.
    linked_ = true;
}

// The name overloads search the authored lists, so link() can use them while it is still building.
// The hash overloads search the tables link() fills and find nothing before those are built.
int AnimatorController::findParameter(std::string_view name) const { return findByName(parameters, name); }
int AnimatorController::findParameter(int hash) const { return findByHash(parameterHashes_, hash); }
int AnimatorController::findState(std::string_view name) const { return findByName(states, name); }
int AnimatorController::findState(int hash) const { return findByHash(stateHashes_, hash); }

} // namespace engine
