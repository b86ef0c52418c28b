// Private to platform/backend/sdl: its own sources (and its tests) include this; nothing else can.
#pragma once
#include "platform/audio/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// Sound through SDL2_mixer: every voice, one-shot or looping, plays on a mixer channel of its
/// own, so one-shots overlap and mix; a looping voice (the music) repeats until stopped. Clips are
/// converted once to the output's format, at each pitch they are played at (a voice at pitch 2
/// plays a copy resampled to half its length). Volume follows a playing voice at once; a new
/// pitch or looping flag applies from the voice's next start. Channels grow when all are busy.
class SdlMixerAudioDevice final : public AudioDevice {
public:
    /// Opens the sound output; null with the reason in error when there is none.
    static std::unique_ptr<SdlMixerAudioDevice> open(std::string& error);
    ~SdlMixerAudioDevice() override;
    SdlMixerAudioDevice(const SdlMixerAudioDevice&) = delete;
    SdlMixerAudioDevice& operator=(const SdlMixerAudioDevice&) = delete;

    void start(const AudioVoice& voice) override;
    void stop(const AudioVoice& voice) override;
    void setPaused(const AudioVoice& voice, bool paused) override;
    void update(const AudioVoice& voice) override;
    void setListenerVolume(float volume) override;

    /// Voices sounding now (not paused, not ended).
    int playingCount() const;

private:
    struct Converted {
        std::shared_ptr<AudioClip> clip; // held so its address is never reused for another clip
        std::vector<Uint8> bytes;
        Mix_Chunk* chunk = nullptr;
    };
    SdlMixerAudioDevice() = default;
    Mix_Chunk* chunkFor(const std::shared_ptr<AudioClip>& clip, float pitch);
    int channelOf(VoiceId id) const;

    int frequency_ = 0, channels_ = 0;
    Uint16 format_ = 0;
    std::map<std::pair<const AudioClip*, int>, Converted> chunks_; // by clip and pitch in hundredths
    std::vector<VoiceId> owners_;                                  // by mixer channel
};

} // namespace engine
