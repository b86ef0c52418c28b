#pragma once
#include <string>

/// How a run of the autoplay player ended.
enum class RunOutcome {
    Complete, ///< the game state became Complete
    Fail,     ///< the game state became Fail
    TrackEnd, ///< the spider rested at the end of its track with the run still going
};

/// "complete", "fail" or "track-end".
const char* outcomeName(RunOutcome outcome);

/// What one run came to, as the player saw it at the end.
struct RunReport {
    int run = 0;   ///< counted from 1
    int level = 0; ///< the displayed level number
    RunOutcome outcome = RunOutcome::Fail;
    int coins = 0;      ///< the run's collected coins when its scene was left
    int growth = 0;     ///< the displayed growth level at the end
    int eaten = 0;      ///< creatures eaten
    int hits = 0;       ///< hits taken from stronger creatures
    double seconds = 0; ///< game seconds from the play tap's effect to the outcome
    std::string scene;  ///< the scene's name when it is not the level scene

    /// "run I: level L OUTCOME coins C growth G eaten E hits H seconds T", then " scene NAME" for a
    /// race or bounce run; allocates the string.
    std::string line() const;
};
