#pragma once
#include "platform/engine/service.h"
#include "platform/haptics/haptics_device.h"

#include <memory>

namespace engine {

class RecordingHapticsDevice;

/// The engine's haptic pulses: an enable switch in front of the device (the headless recorder
/// unless the window backend sets another at start-up).
class Haptics : public Service {
public:
    Haptics();
    ~Haptics() override;

    /// Gives one pulse of the preset when enabled; nothing otherwise. Never fails, with or without
    /// hardware.
    void play(HapticPreset preset);
    /// Off: play() gives nothing until switched on again.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool enabled() const { return enabled_; }

    /// Replaces the device, taking ownership; null means none, and pulses go nowhere.
    void setDevice(std::unique_ptr<HapticsDevice> device);
    HapticsDevice* device() { return device_.get(); }
    /// The headless recorder when it is the device; null otherwise.
    RecordingHapticsDevice* recorder();

private:
    std::unique_ptr<HapticsDevice> device_;
    bool enabled_ = true;
};

/// The current engine's haptics.
Haptics& haptics();

} // namespace engine
