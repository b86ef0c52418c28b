#pragma once
#include <span>

/// Something on the track as the player sees it, in the track's frame.
struct TrackThing {
    float ahead;   ///< track distance in front of the spider (negative: level with it or just behind)
    float lateral; ///< sideways offset from the centre line, in the frame of the spider's local x
    float value;   ///< what touching it is worth: above 0 wanted, below 0 to keep away from
    float reach;   ///< centre distance at which it touches the spider
};

/// Where the spider is and how it moves, as the player has seen it.
struct SpiderMotion {
    float x = 0;              ///< sideways offset now
    float forwardSpeed = 0;   ///< track units a second
    float lateralSpeed = 0;   ///< sideways units a second at the steer the player uses
    float minX = 0, maxX = 0; ///< the sideways range the spider can reach
};

/// Picks where to steer. A plan is two offsets across the lane: the spider slides toward the
/// first at its lateral speed while the track carries it on, and toward the second once it has
/// gone `firstSeconds` further. For each plan it adds up the value of everything the path
/// touches while passing it, nearer things counting more, and the best plan's first offset is
/// where to steer now; the second lets it take what is near and still get clear of what is far.
class SteeringPlanner {
public:
    /// The offset to aim for now, within minX..maxX. O(candidates x thenCandidates x things); no
    /// allocation.
    float chooseTarget(const SpiderMotion& motion, std::span<const TrackThing> things) const;
    /// The summed value of the plan: toward first, then toward then. O(things).
    float score(const SpiderMotion& motion, std::span<const TrackThing> things, float first, float then) const;
    /// The plan that keeps to one offset.
    float score(const SpiderMotion& motion, std::span<const TrackThing> things, float target) const {
        return score(motion, things, target, target);
    }

    int candidates = 29;        ///< first offsets tried, evenly across the range
    int thenCandidates = 15;    ///< second offsets tried, evenly across the range
    float firstSeconds = 0.75f; ///< how long the spider keeps to the first offset
    float nearWeightSpan = 10;  ///< a thing this far ahead counts half as much as one level with the spider
    float moveCost = 0.02f;     ///< per unit of sideways change, so a free choice keeps still
    float centreCost = 0.01f;   ///< per unit from the centre line, so free time drifts back to the middle
    float margin = 0.5f;        ///< sideways safety margin: kept from harm, and inside a wanted thing's reach
};
