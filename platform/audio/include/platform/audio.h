#pragma once
// Sound: clips loaded from WAV files, audio sources that play them, and the engine's Audio with
// its device (the headless recorder, or the window backend's mixer) and listener volume.
#include "platform/audio/audio.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/recording_audio_device.h"
