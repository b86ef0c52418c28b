#pragma once
#include "platform/animation.h"
#include "platform/camera.h"
#include "platform/content.h"
#include "platform/engine.h"

#include <string>
#include <vector>

namespace game {

/// One leg moved by a CreatureGait: the pivot at the hip and where in the stride it starts.
struct GaitLeg {
    engine::Ref<engine::Transform> leg;
    float phase = 0.0f; ///< fraction of a stride (0..1) this leg is ahead of the stride clock
    void visitFields(engine::Fields& f) { f("leg", leg)("phase", phase); }
};

/// Shows a creature model's animator state on its parts: in an idle state the legs rest and the
/// body breathes; in a walk state the legs swing and lift at the animator's playback speed; in a
/// hit state the rig shakes for the length of the state. Poses are set on top of the rest poses
/// the parts have when the gait starts, and fade between states so a change never snaps. Per
/// frame it reads the state lists only when the animator's state changes, and a resting creature
/// whose legs and rig have settled only breathes. Out of the camera's view or farther than
/// poseDistance it leaves the parts alone, and once its animator rests as well it sleeps out of
/// the frame loop until the camera's sight wakes it (or it moves, or its animator changes
/// state); the clocks are then caught up with the time slept, so the first pose seen is as if it
/// had been posed all along. An unseen creature costs nothing per frame.
class CreatureGait : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Transform> body; ///< breathes while idle
    engine::Ref<engine::Transform> rig;  ///< shakes while hit
    std::vector<GaitLeg> legs;
    std::vector<std::string> walkStates{"Walk", "WalkHit"};
    std::vector<std::string> hitStates{"Hit", "WalkHit"};
    float strideSeconds = 0.6f; ///< one stride at playback speed 1 and state speed 1
    float swingDegrees = 22.0f; ///< forward and back about the hip
    float liftDegrees = 14.0f;  ///< foot raised while it swings forward
    float breathSeconds = 2.4f;
    float breathAmount = 0.04f; ///< fraction the body swells at the top of a breath
    float shakeDistance = 0.06f;
    float shakeCycles = 7.0f; ///< sideways shakes over the hit state
    float blendSeconds = 0.15f;
    float poseDistance = 120.0f; ///< from the camera; farther off the parts are left as they are

    void visitFields(engine::Fields& f) override;
    /// Makes at load what the first frame would (the rest poses' room, the animator's values and
    /// the wake on a change of state), so the first frame of a gait built ahead allocates nothing.
    void prepare();
    void onStart() override;
    void onLateUpdate() override;
    void onDisable() override;

    /// The stride clock in strides (grows while walking only); asleep, as at the end of this frame.
    float stride() const { return shownClocks().stride; }
    /// How far the walk pose is faded in, 0 (rest) to 1 (full swing).
    float walkWeight() const { return shownClocks().walkWeight; }

private:
    struct Rest {
        glm::quat rotation;
        float swingSign;          ///< legs on the left side swing the other way round the hip
        float phaseSin, phaseCos; ///< of the leg's phase angle, so a pose takes one sine per creature
    };
    void capturePoses();
    void readState(const engine::Animator& a);
    struct Clocks {
        float stride = 0.0f;
        float breath = 0.0f;
        float walkWeight = 0.0f;
    };
    /// Runs the stride, breath and fade clocks on by dt scaled seconds of the state last read.
    void advance(Clocks& c, const engine::Animator& a, float dt) const;
    /// The clocks run on through what a sleep left out.
    Clocks caughtUp(Clocks c, const engine::Animator& a, const engine::SightSleep::Missed& missed) const;
    Clocks shownClocks() const;
    /// Sleeps while nothing it would show can change, asking the sight to wake it when seen.
    void sleepUnseen(const engine::Animator& a);
    void catchUp(const engine::Animator* a);
    void listenToAnimator();
    const engine::Animator* liveAnimator() const;
    static bool listed(const std::vector<std::string>& states, const std::string& state);

    std::vector<Rest> legRest_;
    glm::vec3 bodyScale_{1.0f};
    glm::vec3 rigPosition_{0.0f};
    Clocks clocks_;
    bool captured_ = false;
    // What the current animator state means here, kept until the state or controller changes.
    const engine::AnimatorController* stateController_ = nullptr;
    int stateHash_ = 0;
    int stateIndex_ = -1;
    bool stateKnown_ = false;
    bool walking_ = false;
    bool hit_ = false;
    // The legs have their rest rotations and the rig its rest position: nothing to set again.
    bool legsSettled_ = false;
    bool rigSettled_ = false;
    engine::CameraSight* sight_ = nullptr;
    int sightCountdown_ = 0;
    bool seen_ = true;
    bool listening_ = false;
    bool readied_ = false; ///< prepare()d at load: a spider form built ahead
    engine::SightSleep sleep_;
};

} // namespace game
