// Private to platform/backend/sdl: its own sources (and its tests) include this; nothing else can.
#pragma once
#include "platform/haptics/haptics_device.h"

#include <SDL.h>

namespace engine {

/// Pulses through SDL: the first haptic device with rumble (a phone's vibrator, a pad's motors),
/// else the first joystick that can rumble. Looks again at the next pulse while there is none, so a
/// pad plugged in later is used; with no hardware at all a pulse does nothing and never fails.
class SdlRumbleDevice final : public HapticsDevice {
public:
    SdlRumbleDevice();
    ~SdlRumbleDevice() override;
    SdlRumbleDevice(const SdlRumbleDevice&) = delete;
    SdlRumbleDevice& operator=(const SdlRumbleDevice&) = delete;

    void pulse(HapticPreset preset) override;
    /// True once a device that can rumble is open.
    bool hasHardware() const { return haptic_ || joystick_; }

private:
    void find();

    bool started_ = false;
    int devicesSeen_ = -1; // haptic devices plus joysticks at the last look
    SDL_Haptic* haptic_ = nullptr;
    SDL_Joystick* joystick_ = nullptr;
};

} // namespace engine
