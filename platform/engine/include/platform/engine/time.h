#pragma once
#include <cstdint>

namespace engine {

/// The engine's clocks. Scaled time follows timeScale (0 pauses it and the physics steps); real
/// time does not; physics steps advance fixedTime by fixedDeltaTime.
struct TimeState {
    float deltaTime = 0.0f;         ///< scaled seconds of this frame (fixedDeltaTime inside a physics step)
    float unscaledDeltaTime = 0.0f; ///< real seconds of this frame
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f; ///< a longer frame is cut to this before scaling
    double time = 0.0;                    ///< scaled seconds since start
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    std::uint64_t frameCount = 0;
    std::uint64_t physicsStepCount = 0;
    /// The first frame of the run of frames, this one included, whose deltaTime is this frame's:
    /// work that slept can replay those frames one by one and land where it would have stood.
    std::uint64_t sameDeltaSince = 0;
    bool inFixedStep = false;
};

/// The current engine's clocks.
TimeState& time();

} // namespace engine
