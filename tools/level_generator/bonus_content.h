#pragma once
#include "tools/level_generator/level_plan.h"

#include <optional>

namespace levelgen {

/// How many bonus tracks the runner scene cycles through (levels/BonusN).
constexpr int kBonusTracks = 4;

/// One bonus track: a short, gentle curve full of rich food and creatures of the first form, with
/// no hazards, and the exit gate near its end that puts the spider back on its runner track.
struct BonusTrackPlan {
    LevelPlan track;
    Placement exitGate;
};

/// The plan of bonus track n: the same n always gives the same plan.
BonusTrackPlan planBonusTrack(int n);

/// Where runner level n's entry gate stands, or nothing: every third level from level 1 on has
/// one, in the first gap of the track's second third wide enough to keep it clear of everything
/// on the track.
std::optional<Placement> entryGateOf(const LevelPlan& plan);

} // namespace levelgen
