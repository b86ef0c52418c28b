#include "platform/haptics/haptics.h"

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/haptics/recording_haptics_device.h"

namespace engine {

Haptics::Haptics() : device_(std::make_unique<RecordingHapticsDevice>()) {}

Haptics::~Haptics() = default;

Haptics& haptics() { return current().service<Haptics>(); }

void Haptics::play(HapticPreset preset) {
    if (!enabled_ || !device_) return;
    // A pulse is never worth stopping the game for: a failing device is reported and play goes on.
    try {
        device_->pulse(preset);
    } catch (const std::exception& e) {
        Log::warning(fmt::format("Haptics: the device failed to give a pulse: {}", e.what()));
    }
}

void Haptics::setDevice(std::unique_ptr<HapticsDevice> device) { device_ = std::move(device); }

RecordingHapticsDevice* Haptics::recorder() { return dynamic_cast<RecordingHapticsDevice*>(device_.get()); }

} // namespace engine
