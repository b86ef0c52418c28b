/*
 * Stamps each pulse with the engine's unscaled time and frame, or zeros without an engine, and
 * keeps a bounded list.
 */
#include "platform/haptics/recording_haptics_device.h"

#include "platform/engine/engine.h"

namespace engine {

void RecordingHapticsDevice::pulse(HapticPreset preset) {
    HapticPulse p{preset};
    if (Engine* engine = Engine::currentOrNull()) {
        p.time = engine->time().unscaledTime;
        p.frame = engine->time().frameCount;
    }
    // At 2048 entries the oldest 1024 go, so the push stays within the reserved capacity.
    if (pulses_.size() >= 2 * kWindow) pulses_.erase(pulses_.begin(), pulses_.begin() + kWindow);
    pulses_.push_back(p);
}

} // namespace engine
