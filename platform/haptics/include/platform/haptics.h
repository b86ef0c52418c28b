#pragma once
// Haptic pulses: presets, the engine's Haptics with its enable switch, and its device (the
// headless recorder, or the window backend's rumble).
#include "platform/haptics/haptic_preset.h"
#include "platform/haptics/haptics.h"
#include "platform/haptics/haptics_device.h"
#include "platform/haptics/recording_haptics_device.h"
