/*
 * Moves an object along a curve at a steady speed in world units. Progress is kept as a fraction,
 * 0 to 1, of the curve's world length; each update adds distance over length, wraps or clamps the
 * result, then places the transform from the curve's sample there. Jumps through setPercent and
 * steps through advance both check first whether another spline was assigned, and both end in
 * place. End events come only from advance.
 */
#include "platform/spline/spline_follower.h"

#include "platform/content/type_registry.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"

#include <algorithm>
#include <cmath>

namespace engine {

SPIDER_COMPONENT(SplineFollower);

void SplineFollower::visitFields(Fields& f) {
    // Designers write a float; the follower keeps a double so a long run does not drift.
    float start = static_cast<float>(percent_);
    f("spline", spline)("followSpeed", followSpeed)("follow", follow)("percent", start)("wrap", wrap);
    f("applyRotation", applyRotation)("offset", offset);
    percent_ = start;
}

// Recording the id here keeps the designer's starting percent: with follow off, a later first step
// would otherwise see a new spline and reset it to 0.
void SplineFollower::onStart() {
    followed_ = spline.id();
    if (follow && spline) setPercent(percent_);
}

void SplineFollower::onUpdate() { advance(time().deltaTime); }

bool SplineFollower::loops(const SplineComputer& curve) const {
    return wrap == SplineWrap::Loop || (wrap == SplineWrap::Auto && curve.isClosed());
}

// Catches a spline field assigned directly, by comparing ids; progress then restarts at 0, whereas
// setSpline can carry it over.
void SplineFollower::adoptAssignedSpline() {
    if (spline.id() == followed_) return;
    followed_ = spline.id();
    percent_ = 0.0;
    endRaised_ = false;
}

bool SplineFollower::atEnd() const {
    const SplineComputer* curve = spline.get();
    return curve && !loops(*curve) && percent_ >= 1.0;
}

void SplineFollower::setPercent(double percent) {
    adoptAssignedSpline();
    if (!std::isfinite(percent)) {
        Log::error(fmt::format("SplineFollower on \"{}\": percent {} is not a number; kept {}", gameObject().path(),
                               percent, percent_));
        return;
    }
    SplineComputer* curve = spline.get();
    // On a loop 2.25 becomes 0.25, -0.25 becomes 0.75 and exactly 1 becomes 0.
    if (curve && loops(*curve)) percent -= std::floor(percent);
    percent_ = std::clamp(percent, 0.0, 1.0);
    // Put on the end by hand, it raises the end event on its next step forward.
    endRaised_ = false;
    place();
}

void SplineFollower::setSpline(Ref<SplineComputer> newSpline, bool restart) {
    spline = newSpline;
    followed_ = spline.id();
    setPercent(restart ? 0.0 : percent_);
}

void SplineFollower::advance(float seconds) {
    if (!follow) return;
    adoptAssignedSpline();
    SplineComputer* curve = spline.get();
    if (!curve) return;

    const double distance = static_cast<double>(followSpeed) * seconds;
    if (!std::isfinite(distance)) {
        if (!reportedBadSpeed_)
            Log::error(fmt::format("SplineFollower on \"{}\": follow speed {} is not a number; holding still",
                                   gameObject().path(), followSpeed));
        reportedBadSpeed_ = true;
        place(*curve);
        return;
    }
    const double total = curve->length();
    bool arrived = false;
    int laps = 0;
    // With no length or no movement the percent stays, but the object is still placed below, so it
    // keeps up with a curve that itself moves.
    if (total > 0.0 && distance != 0.0) {
        double p = percent_ + distance / total;
        if (loops(*curve)) {
            const double whole = std::floor(p);
            // From 0.9, a step of 2.3 lengths gives 3.2: three laps, resting at 0.2. Running
            // backwards over the start gives a negative floor and counts no lap.
            laps = whole > 0.0 ? static_cast<int>(whole) : 0;
            p -= whole;
        } else if (p >= 1.0) {
            p = 1.0;
            // Raised once on arrival; stepping back below 1 arms it again.
            arrived = !endRaised_;
            endRaised_ = true;
        } else {
            p = std::max(p, 0.0);
            endRaised_ = false;
        }
        percent_ = p;
    }
    place(*curve); // the curve looked up once a step
    // The state is settled before handlers run, so a handler that throws cannot make it raise twice.
    if (arrived) onEndReached.raise();
    for (int i = 0; i < laps; ++i) onEndReached.raise();
}

void SplineFollower::place() {
    if (SplineComputer* curve = spline.get()) place(*curve);
}

void SplineFollower::place(const SplineComputer& curve) {
    const SplineSample s = curve.evaluate(percent_);
    Transform& t = transform();
    // The offset follows the curve's own right and up, so it turns with the curve.
    t.setPosition(s.position + s.right * offset.x + s.up * offset.y);
    if (applyRotation) t.setRotation(s.rotation());
}

} // namespace engine
