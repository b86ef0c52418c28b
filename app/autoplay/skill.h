#pragma once
#include <algorithm>

/// How well the autoplay player plays: 0 is a first-time player, 1 a practised one. The rules are
/// fixed so that balance is tuned in the levels, not in the player: the reaction time, how far it
/// looks ahead, how far its aim strays and how often it misreads a badge follow from the level alone.
struct Skill {
    float level = 1.0f; ///< 0 to 1

    /// Seconds between seeing something and acting on it: 0.55 - 0.4 S.
    double reactionSeconds() const { return 0.55 - 0.4 * level; }
    /// Track units ahead the player takes in: 8 + 32 S.
    float lookAhead() const { return 8.0f + 32.0f * level; }
    /// Standard deviation of the sideways error of each aim, in track units: 0.8 (1 - S).
    float aimError() const { return 0.8f * (1.0f - level); }
    /// Chance that a badge is read the wrong way round (eatable for too strong, or back): 0.1 (1 - S).
    float misreadChance() const { return 0.1f * (1.0f - level); }

    static Skill of(float level) { return Skill{std::clamp(level, 0.0f, 1.0f)}; }
};
