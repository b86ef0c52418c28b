/*
 * Turns the figures of a finished run into one line of text, with the outcome as a fixed word.
 */
#include "app/autoplay/run_report.h"

#include <fmt/format.h>

const char* outcomeName(RunOutcome outcome) {
    switch (outcome) {
    case RunOutcome::Complete: return "complete";
    case RunOutcome::Fail: return "fail";
    case RunOutcome::TrackEnd: return "track-end";
    }
    // Reached only by a value outside the enumerators.
    return "fail";
}

std::string RunReport::line() const {
    return fmt::format("run {}: level {} {} coins {} growth {} eaten {} hits {} seconds {:.2f}{}{}", run, level,
                       outcomeName(outcome), coins, growth, eaten, hits, seconds, scene.empty() ? "" : " scene ",
                       scene);
}
