#pragma once
#include "platform/haptics/haptic_preset.h"

namespace engine {

/// Where pulses go: the headless recorder, or the window backend's rumble. Chosen once at
/// start-up (Haptics::setDevice). A device without hardware does nothing, never fails.
class HapticsDevice {
public:
    virtual ~HapticsDevice() = default;
    /// Gives one pulse at once.
    virtual void pulse(HapticPreset preset) = 0;
};

} // namespace engine
