/*
 * Turns haptic presets into rumble on one open SDL device. pulse() first calls find(), which opens
 * a device if none is held, then looks up the strength and length and plays them. At most one of
 * haptic_ and joystick_ is set, and a device that fails to play is closed so that a later find()
 * can choose again.
 */
#include "sdl_rumble_device.h"

#include "platform/backend/sdl/game_window.h"

namespace engine {

namespace {

// How strong (0..1) and how long a preset's pulse is on a rumble motor.
struct RumblePulse {
    float strength;
    Uint32 milliseconds;
};

RumblePulse rumbleOf(HapticPreset preset) {
    switch (preset) {
    case HapticPreset::Selection: return {0.25f, 20};
    case HapticPreset::Success: return {0.5f, 60};
    case HapticPreset::Warning: return {0.7f, 80};
    case HapticPreset::Failure: return {1.0f, 120};
    case HapticPreset::LightImpact: return {0.3f, 30};
    case HapticPreset::MediumImpact: return {0.6f, 40};
    case HapticPreset::HeavyImpact: return {1.0f, 60};
    }
    // Reached only by a value outside the enum; it gives a pulse of no strength or length.
    return {0.0f, 0};
}

} // namespace

std::unique_ptr<HapticsDevice> openRumble() { return std::make_unique<SdlRumbleDevice>(); }

SdlRumbleDevice::SdlRumbleDevice() {
    started_ = SDL_InitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_JOYSTICK) == 0;
    find();
}

SdlRumbleDevice::~SdlRumbleDevice() {
    // Devices are closed before the subsystems they belong to are shut down.
    if (haptic_) SDL_HapticClose(haptic_);
    if (joystick_) SDL_JoystickClose(joystick_);
    if (started_) SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_JOYSTICK);
}

void SdlRumbleDevice::find() {
    if (!started_ || hasHardware()) return;
    // Refreshes SDL's list of joysticks so the counts below include recent changes.
    SDL_JoystickUpdate();
    const int haptics = SDL_NumHaptics(), joysticks = SDL_NumJoysticks();
    if (haptics + joysticks == devicesSeen_) return; // nothing new since the last look
    devicesSeen_ = haptics + joysticks;
    for (int i = 0; i < haptics && !haptic_; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (h && SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) haptic_ = h;
        else if (h) SDL_HapticClose(h);
    }
    for (int i = 0; i < joysticks && !haptic_ && !joystick_; ++i) {
        SDL_Joystick* j = SDL_JoystickOpen(i);
        if (j && SDL_JoystickHasRumble(j)) joystick_ = j;
        else if (j) SDL_JoystickClose(j);
    }
}

void SdlRumbleDevice::pulse(HapticPreset preset) {
    find();
    const RumblePulse p = rumbleOf(preset);
    if (haptic_) {
        if (SDL_HapticRumblePlay(haptic_, p.strength, p.milliseconds) == 0) return;
        SDL_HapticClose(haptic_); // unplugged: look for another at the next pulse
        haptic_ = nullptr;
        // No count equals -1, so the next find() searches even if the number of devices is
        // unchanged. The pulse that failed is not repeated.
        devicesSeen_ = -1;
    } else if (joystick_) {
        // Scales to the motor's 16-bit range: 0.5 gives 32767, and both motors get the same value.
        const auto motor = static_cast<Uint16>(p.strength * 0xFFFF);
        if (SDL_JoystickRumble(joystick_, motor, motor, p.milliseconds) == 0) return;
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        devicesSeen_ = -1;
    }
}

} // namespace engine
