#pragma once
#include "platform/animation/animator_controller.h"
#include "platform/content/asset.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Runs an AnimatorController on its object: parameters set by the game, one current state whose
/// normalised time advances with scaled time × speed × the state's speed, and transitions checked
/// once per frame in onUpdate (from any state first, then from the current state, in listed order;
/// at most one fires). A state whose transitions wait only on parameters is checked again only
/// after a parameter is set: until then the animator sleeps out of the frame loop, its state time
/// read from the clock, so a resting animator costs nothing per
/// frame; a change of `speed` during a rest takes effect from the next wake (a parameter set or
/// read, a new controller). A trigger stays set until a firing transition uses it or it is reset. Renderers read the
/// state name and normalised time to show the state procedurally.
class Animator : public Component {
public:
    float speed = 1.0f; ///< playback speed, multiplies every state's speed

    void visitFields(Fields& f) override { f("controller", controller_)("speed", speed); }

    /// The stable id of a parameter or state name, for the id overloads (FNV-1a, no allocation).
    static int stringToHash(std::string_view name) { return animatorNameHash(name); }

    const AnimatorController* controller() const { return controller_.get(); }
    /// Swaps the state machine: parameters take their defaults and the default state is entered
    /// (without raising onStateChanged). Links a hand-built controller.
    void setController(AssetRef<AnimatorController> controller);

    // Parameters. An unknown name or id, or one of another type, logs one warning line per
    // animator and name and is otherwise ignored (getters then return false or 0).
    void setTrigger(std::string_view name);
    void setTrigger(int id);
    void resetTrigger(std::string_view name);
    void resetTrigger(int id);
    void setBool(std::string_view name, bool value);
    void setBool(int id, bool value);
    void setFloat(std::string_view name, float value);
    void setFloat(int id, float value);
    void setInteger(std::string_view name, int value);
    void setInteger(int id, int value);
    bool getBool(std::string_view name) const;
    bool getBool(int id) const;
    float getFloat(std::string_view name) const;
    float getFloat(int id) const;
    int getInteger(std::string_view name) const;
    int getInteger(int id) const;
    /// True while the trigger is set and not yet used.
    bool isTriggerSet(std::string_view name) const;

    /// The current state's name; empty without a controller.
    const std::string& currentStateName() const;
    /// stringToHash of the current state's name; 0 without a controller.
    int currentStateHash() const;
    /// Whole loops plus the fraction of the current one (1.5: halfway through the second loop). A
    /// state that does not loop holds its last pose past 1.
    float normalizedTime() const;
    bool currentStateLoops() const;
    /// True when the current state has that name; an unknown name warns once and reads false.
    bool isInState(std::string_view name) const;

    /// Raised with the new state's name on every entry made by a transition (re-entry included).
    Event<std::string> onStateChanged;

    /// Binds the controller now, making the parameter values; a later first activation then
    /// allocates nothing. Changes no state a new animator would not have.
    void prepare() const { bound(); }

    void onCreate() override { bound(); }
    void onUpdate() override;
    void onDisable() override;

private:
    struct Value {
        bool b = false;
        float f = 0.0f;
        int i = 0;
    };
    // Rebinds when the controller changed; false without one. Const so getters can use it.
    bool bound() const;
    void bind() const;
    Value* parameter(int index, AnimatorParameterType type, const char* wanted) const;
    Value* named(std::string_view name, AnimatorParameterType type, const char* wanted) const;
    Value* withId(int id, AnimatorParameterType type, const char* wanted) const;
    bool conditionsHold(const AnimatorController::Linked& t) const;
    bool exitTimeReached(const AnimatorController::Linked& t) const;
    bool waitsOnParameters() const;
    void enter(int state);
    /// Sleeps once nothing can fire before a parameter is set.
    void rest();
    /// Wakes a resting animator: a parameter may change (getters too, which costs a check only).
    void rouse() const;
    /// The state time with the scaled seconds it slept through up to `now` added.
    float restedStateTime(double now) const;
    void warnOnce(const std::string& text) const;

    AssetRef<AnimatorController> controller_;
    mutable const AnimatorController* boundTo_ = nullptr;
    mutable std::vector<Value> values_;
    mutable int state_ = -1;
    mutable float stateTime_ = 0.0f;
    mutable float previousNormalized_ = 0.0f;
    /// Nothing fired last check and only a parameter change can make something fire.
    mutable bool quiet_ = false;
    /// Asleep (or just woken) with stateTime_ as it was at restedSince_ of scaled time.
    mutable bool resting_ = false;
    double restedSince_ = 0.0;
    float restRate_ = 0.0f; ///< speed times the state's speed when the rest began
    mutable std::vector<std::string> warned_;
};

} // namespace engine
