/*
 * Steps a state machine over a linked controller, whose indexes also address the parameter values
 * held here. Public calls go through bound(), which rebinds when the controller pointer has
 * changed. Each onUpdate advances the state time, looks for one transition to fire, and goes to
 * sleep when only a parameter change could make one fire. Parameter access wakes it again, and the
 * time slept through is worked out from the clock.
 */
#include "platform/animation/animator.h"

#include "platform/content/type_registry.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"

#include <algorithm>
#include <cmath>

namespace engine {

SPIDER_COMPONENT(Animator);

namespace {
const char* typeLabel(AnimatorParameterType type) { return enumInfo(type).nameOf(static_cast<int>(type)); }
// Equals and NotEqual apply to ints only, compared as ints so large values stay exact.
bool conditionHolds(AnimatorConditionMode mode, float threshold, bool flag, float number, int whole) {
    switch (mode) {
    case AnimatorConditionMode::If: return flag;
    case AnimatorConditionMode::IfNot: return !flag;
    case AnimatorConditionMode::Greater: return number > threshold;
    case AnimatorConditionMode::Less: return number < threshold;
    // The threshold is cut toward zero before comparing, so 2.9 tests against 2.
    case AnimatorConditionMode::Equals: return whole == static_cast<int>(threshold);
    case AnimatorConditionMode::NotEqual: return whole != static_cast<int>(threshold);
    }
    return false;
}

} // namespace

void Animator::setController(AssetRef<AnimatorController> controller) {
    controller_ = std::move(controller);
    // Forgetting the old binding makes bound() bind again even when the same controller is passed,
    // which restarts it with default values.
    boundTo_ = nullptr;
    bound();
}

bool Animator::bound() const {
    const AnimatorController* c = controller_.get();
    if (c != boundTo_) bind();
    return boundTo_ != nullptr;
}

void Animator::bind() const {
    AnimatorController* c = controller_.get();
    // Stays null until linking has succeeded. If link throws, the animator counts as unbound and
    // the next bound() tries again.
    boundTo_ = nullptr;
    values_.clear();
    state_ = -1;
    quiet_ = false;
    rouse();
    resting_ = false;
    if (!c) return;
    if (!c->linked()) c->link();
    // One value per parameter in the controller's order, so a linked parameter index works on both
    // lists.
    for (const AnimatorParameter& p : c->parameters) values_.push_back({p.defaultBool, p.defaultFloat, p.defaultInt});
    boundTo_ = c;
    state_ = c->defaultStateIndex();
    stateTime_ = 0.0f;
    previousNormalized_ = 0.0f;
}

void Animator::warnOnce(const std::string& text) const {
    // The whole text is the key, and the list outlives a controller swap, so the same message
    // stays silent for this animator's lifetime.
    if (std::find(warned_.begin(), warned_.end(), text) != warned_.end()) return;
    warned_.push_back(text);
    Log::warning(text);
}

// Last step of each lookup by name or id. The pointer it returns is into values_, so it holds only
// until the next bind. Waking happens here, before the caller writes, because this method cannot
// tell a getter from a setter.
Animator::Value* Animator::parameter(int index, AnimatorParameterType type, const char* wanted) const {
    quiet_ = false; // a value may change: the transitions are checked again
    rouse();
    const AnimatorParameter& p = boundTo_->parameters[index];
    if (p.type != type) {
        warnOnce(fmt::format("Animator on \"{}\": parameter \"{}\" is a {}, not a {}", name(), p.name,
                             typeLabel(p.type), wanted));
        return nullptr;
    }
    return &values_[index];
}

Animator::Value* Animator::named(std::string_view parameterName, AnimatorParameterType type, const char* wanted) const {
    if (!bound()) {
        warnOnce(fmt::format("Animator on \"{}\": no controller", name()));
        return nullptr;
    }
    const int index = boundTo_->findParameter(parameterName);
    // An unknown name returns before parameter() is reached, so it does not wake a resting
    // animator.
    if (index < 0) {
        warnOnce(fmt::format("Animator on \"{}\": no parameter \"{}\"", name(), parameterName));
        return nullptr;
    }
    return parameter(index, type, wanted);
}

Animator::Value* Animator::withId(int id, AnimatorParameterType type, const char* wanted) const {
    if (!bound()) {
        warnOnce(fmt::format("Animator on \"{}\": no controller", name()));
        return nullptr;
    }
    const int index = boundTo_->findParameter(id);
    if (index < 0) {
        warnOnce(fmt::format("Animator on \"{}\": no parameter with id {}", name(), id));
        return nullptr;
    }
    return parameter(index, type, wanted);
}

void Animator::setTrigger(std::string_view n) {
    // Triggers share the b field with bools. This one stays true until resetTrigger, a rebind, or
    // a fired transition that names it in a condition.
    if (Value* v = named(n, AnimatorParameterType::Trigger, "Trigger")) v->b = true;
}
void Animator::setTrigger(int id) {
    if (Value* v = withId(id, AnimatorParameterType::Trigger, "Trigger")) v->b = true;
}
void Animator::resetTrigger(std::string_view n) {
    if (Value* v = named(n, AnimatorParameterType::Trigger, "Trigger")) v->b = false;
}
void Animator::resetTrigger(int id) {
    if (Value* v = withId(id, AnimatorParameterType::Trigger, "Trigger")) v->b = false;
}
void Animator::setBool(std::string_view n, bool value) {
    if (Value* v = named(n, AnimatorParameterType::Bool, "Bool")) v->b = value;
}
void Animator::setBool(int id, bool value) {
    if (Value* v = withId(id, AnimatorParameterType::Bool, "Bool")) v->b = value;
}
void Animator::setFloat(std::string_view n, float value) {
    if (Value* v = named(n, AnimatorParameterType::Float, "Float")) v->f = value;
}
void Animator::setFloat(int id, float value) {
    if (Value* v = withId(id, AnimatorParameterType::Float, "Float")) v->f = value;
}
void Animator::setInteger(std::string_view n, int value) {
    if (Value* v = named(n, AnimatorParameterType::Int, "Int")) v->i = value;
}
void Animator::setInteger(int id, int value) {
    if (Value* v = withId(id, AnimatorParameterType::Int, "Int")) v->i = value;
}
bool Animator::getBool(std::string_view n) const {
    const Value* v = named(n, AnimatorParameterType::Bool, "Bool");
    return v && v->b;
}
bool Animator::getBool(int id) const {
    const Value* v = withId(id, AnimatorParameterType::Bool, "Bool");
    return v && v->b;
}
float Animator::getFloat(std::string_view n) const {
    const Value* v = named(n, AnimatorParameterType::Float, "Float");
    return v ? v->f : 0.0f;
}
float Animator::getFloat(int id) const {
    const Value* v = withId(id, AnimatorParameterType::Float, "Float");
    return v ? v->f : 0.0f;
}
int Animator::getInteger(std::string_view n) const {
    const Value* v = named(n, AnimatorParameterType::Int, "Int");
    return v ? v->i : 0;
}
int Animator::getInteger(int id) const {
    const Value* v = withId(id, AnimatorParameterType::Int, "Int");
    return v ? v->i : 0;
}
bool Animator::isTriggerSet(std::string_view n) const {
    const Value* v = named(n, AnimatorParameterType::Trigger, "Trigger");
    return v && v->b;
}

const std::string& Animator::currentStateName() const {
    static const std::string none;
    return bound() ? boundTo_->states[state_].name : none;
}

int Animator::currentStateHash() const { return bound() ? boundTo_->stateHash(state_) : 0; }

float Animator::normalizedTime() const {
    if (!bound()) return 0.0f;
    // While resting, stateTime_ is frozen at the moment the rest began, so the clock supplies the
    // remainder. With a length of 2, a state time of 3 gives 1.5.
    const float t = resting_ ? restedStateTime(time().time) : stateTime_;
    return t / boundTo_->states[state_].length;
}

float Animator::restedStateTime(double now) const {
    // With stateTime_ 0.5, a rest of 2 seconds and a rate of 1.5, the result is 3.5. A negative
    // rate stops at 0.
    return std::max(0.0f, stateTime_ + static_cast<float>(now - restedSince_) * restRate_);
}

// A disabled animator's time stands still, so the sleep it had ends here.
void Animator::onDisable() {
    if (!resting_ || !bound()) return;
    // The slept time is stored before resting_ is cleared; otherwise the time spent disabled would
    // be counted as well. quiet_ is left as it is, so onUpdate can return to rest later.
    stateTime_ = restedStateTime(time().time);
    resting_ = false;
}

// Expects stateTime_ to be current for this frame, since restedSince_ marks the point from which
// the clock takes over.
void Animator::rest() {
    resting_ = true;
    restedSince_ = time().time;
    restRate_ = speed * boundTo_->states[state_].speed;
    sleep();
}

// Waking is no change of state, only of who calls: getters are const, so the wake is too.
void Animator::rouse() const {
    // resting_ stays set after the wake, so normalizedTime keeps reading the clock until onUpdate
    // folds the slept time into stateTime_.
    if (asleep()) const_cast<Animator*>(this)->wake();
}

bool Animator::currentStateLoops() const { return bound() && boundTo_->states[state_].loop; }

bool Animator::isInState(std::string_view stateName) const {
    if (!bound()) {
        warnOnce(fmt::format("Animator on \"{}\": no controller", name()));
        return false;
    }
    const int index = boundTo_->findState(stateName);
    if (index < 0) {
        warnOnce(fmt::format("Animator on \"{}\": no state \"{}\"", name(), stateName));
        return false;
    }
    return index == state_;
}

// All conditions must hold, and the first that fails ends the test. With no conditions the result
// is true, so such a transition depends on its exit time alone.
bool Animator::conditionsHold(const AnimatorController::Linked& t) const {
    for (int i = 0; i < t.conditionCount; ++i) {
        const AnimatorController::LinkedCondition& c = boundTo_->condition(t.firstCondition + i);
        const Value& v = values_[c.parameter];
        const bool isInt = boundTo_->parameters[c.parameter].type == AnimatorParameterType::Int;
        // Greater and Less compare as floats, so an int parameter is converted for them, while v.i
        // goes along unchanged for Equals and NotEqual.
        const float number = isInt ? static_cast<float>(v.i) : v.f;
        if (!conditionHolds(c.mode, c.threshold, v.b, number, v.i)) return false;
    }
    return true;
}

// Relies on previousNormalized_ holding the value from before this frame's step, so it belongs
// inside onUpdate, after that step.
bool Animator::exitTimeReached(const AnimatorController::Linked& t) const {
    if (!t.hasExitTime) return true;
    const float now = normalizedTime();
    // With exitTime 0.75, a step from 0.7 to 1.1 leaves a fraction of only 0.1, yet it counts
    // because the whole part rose from 0 to 1.
    if (currentStateLoops() && t.exitTime < 1.0f)
        // Once per loop: in the window past exitTime, or on a frame that stepped over a loop's end.
        return now - std::floor(now) >= t.exitTime || std::floor(now) > std::floor(previousNormalized_);
    // Here whole loops count too: on a looping state, exitTime 2.5 is reached halfway through the
    // third loop.
    return now >= t.exitTime;
}

// True when no transition out of the current state waits on time: until a parameter changes or
// the state does, checking them again would find the same.
bool Animator::waitsOnParameters() const {
    for (const auto& t : boundTo_->anyStateTransitions())
        if (t.hasExitTime) return false;
    for (const auto& t : boundTo_->transitionsFrom(state_))
        if (t.hasExitTime) return false;
    return true;
}

void Animator::enter(int state) {
    // The new state has transitions of its own that have not been checked yet.
    quiet_ = false;
    state_ = state;
    // Time past the exit point is dropped: leaving at 1.05 starts the next state at 0.
    stateTime_ = 0.0f;
    previousNormalized_ = 0.0f;
}

void Animator::onUpdate() {
    if (!bound()) return;
    const AnimatorController& c = *boundTo_;
    if (resting_) {
        // The frames it slept through, this one not yet: it is stepped below as any other.
        stateTime_ = restedStateTime(time().time - time().deltaTime);
        resting_ = false;
    }
    previousNormalized_ = normalizedTime();
    stateTime_ = std::max(0.0f, stateTime_ + time().deltaTime * speed * c.states[state_].speed);
    // Still quiet means no parameter was touched, for example after being disabled and enabled
    // again, so the last check's answer stands and it goes back to sleep.
    if (quiet_) {
        rest();
        return;
    }

    const AnimatorController::Linked* fired = nullptr;
    for (const auto& t : c.anyStateTransitions()) {
        // Without this, an any-state transition whose conditions stay true would restart its own
        // target on every check.
        if (t.to == state_ && !t.canTransitionToSelf) continue;
        if (exitTimeReached(t) && conditionsHold(t)) {
            fired = &t;
            break;
        }
    }
    if (!fired)
        for (const auto& t : c.transitionsFrom(state_))
            if (exitTimeReached(t) && conditionsHold(t)) {
                fired = &t;
                break;
            }
    if (!fired) {
        quiet_ = waitsOnParameters();
        // A transition with an exit time, from any state or from this one, keeps quiet_ false and
        // the animator in the frame loop.
        if (quiet_) rest();
        return;
    }
    // Only triggers named by the fired transition are used up; others stay set for later checks.
    // Clearing them before the event means a trigger set again by a listener is kept.
    for (int i = 0; i < fired->conditionCount; ++i) {
        const int p = c.condition(fired->firstCondition + i).parameter;
        if (c.parameters[p].type == AnimatorParameterType::Trigger) values_[p].b = false;
    }
    enter(fired->to);
    // Raised last, so listeners that query the animator already see the new state at time 0.
    onStateChanged.raise(c.states[state_].name);
}

} // namespace engine
