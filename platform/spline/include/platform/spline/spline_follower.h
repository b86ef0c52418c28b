#pragma once
#include "platform/content/fields.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/handle.h"
#include "platform/spline/spline_computer.h"

namespace engine {

/// What a follower does at the end of its curve.
enum class SplineWrap {
    Auto, ///< stop at the end of an open curve, go round a closed one
    Stop,
    Loop, ///< start again at the beginning
};
inline const EnumInfo& enumInfo(SplineWrap) {
    static const EnumInfo info{{{"Auto", 0}, {"Stop", 1}, {"Loop", 2}}};
    return info;
}

/// Moves its own object along a SplineComputer's curve at followSpeed world units per second of
/// scaled time, in onUpdate (so before any late update). It starts at percent (0 by default, the
/// curve's start) and, unless it loops, stops exactly at the end and raises onEndReached once.
/// With applyRotation it turns the object so that -Z is the curve's direction, +Y its up and +X
/// its right: children move sideways in that frame.
class SplineFollower : public Component {
public:
    /// The curve to follow. Assigning another curve here restarts at its start on the next
    /// frame; setSpline places the object at once and can keep the percent.
    Ref<SplineComputer> spline;
    /// World units per second along the curve; 0 holds the object where it is, negative goes back.
    float followSpeed = 0.0f;
    /// Off: the follower neither moves nor places its object each frame.
    bool follow = true;
    SplineWrap wrap = SplineWrap::Auto;
    bool applyRotation = true;
    /// Where the object rides beside the curve, in the curve's frame: x to its right, y up. Many
    /// followers on one curve keep their own lanes this way.
    glm::vec2 offset{0.0f};
    /// Raised when the follower arrives at the end of its curve: once per arrival when it stops
    /// there, once per lap when it loops. Emptied by its owner only.
    Event<> onEndReached;

    void visitFields(Fields& f) override;
    void onStart() override;
    void onUpdate() override;

    /// Where the follower is, as a fraction 0..1 of its curve's length.
    double percent() const { return percent_; }
    /// Moves to percent (clamped, or wrapped when looping) and places the object at once.
    void setPercent(double percent);
    /// Follows another curve from its start (restart) or from the current percent, placing the
    /// object at once.
    void setSpline(Ref<SplineComputer> newSpline, bool restart = true);
    /// One frame's work for seconds of time: advance by followSpeed x seconds and place the
    /// object. O(log table size); no allocation. onUpdate calls it with the scaled frame time.
    void advance(float seconds);
    /// Puts the object on the curve at the current percent. O(log table size); no allocation.
    void place();
    void place(const SplineComputer& curve);
    /// True while it rests at the end of a curve it does not loop on.
    bool atEnd() const;

private:
    bool loops(const SplineComputer& curve) const;
    void adoptAssignedSpline();

    double percent_ = 0.0; // double: a long run adds many small steps to it
    HandleId followed_{};
    bool endRaised_ = false;
    bool reportedBadSpeed_ = false;
};

} // namespace engine
