#pragma once
#include "platform/haptics/haptics_device.h"

#include <cstdint>
#include <vector>

namespace engine {

/// One pulse a recording device received.
struct HapticPulse {
    HapticPreset preset;
    double time = 0.0; ///< real seconds since the engine started
    std::uint64_t frame = 0;
};

/// The headless device: shakes nothing and keeps the latest pulses (kWindow to twice that) until
/// clear(), so a run of any length stays the same size and a pulse allocates nothing.
class RecordingHapticsDevice final : public HapticsDevice {
public:
    static constexpr std::size_t kWindow = 1024;
    RecordingHapticsDevice() { pulses_.reserve(2 * kWindow); }
    void pulse(HapticPreset preset) override;
    const std::vector<HapticPulse>& pulses() const { return pulses_; }
    void clear() { pulses_.clear(); }

private:
    std::vector<HapticPulse> pulses_;
};

} // namespace engine
