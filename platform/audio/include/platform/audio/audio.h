#pragma once
#include "platform/audio/audio_device.h"
#include "platform/engine/handle.h"
#include "platform/engine/service.h"

#include <memory>
#include <vector>

namespace engine {

class AudioSource;
class RecordingAudioDevice;

/// The engine's sound: the device sounds go to (the headless recorder unless the window backend
/// sets another at start-up), the listener volume, and the clock of every voice playing. Voices
/// advance on real time, so sound carries on when the game's time scale pauses play; each frame
/// costs one step per voice playing and nothing for silent sources.
class Audio : public Service {
public:
    Audio();
    ~Audio() override;

    /// Replaces the device, taking ownership; null means none, and sources play silently. Whatever
    /// the old one plays is stopped first.
    void setDevice(std::unique_ptr<AudioDevice> device);
    AudioDevice& device() { return *device_; }
    /// The headless recorder when it is the device; null otherwise.
    RecordingAudioDevice* recorder();

    /// Scales everything heard; clamped to 0..1.
    void setListenerVolume(float volume);
    float listenerVolume() const { return listenerVolume_; }
    /// Voices playing or paused, one-shots included.
    int voiceCount() const { return static_cast<int>(voices_.size()); }

    void beforeUpdate() override;

private:
    friend class AudioSource;
    struct Voice {
        AudioVoice sent; ///< as the device last heard of it
        HandleId source;
        double position = 0.0; ///< seconds into the clip
        bool paused = false;
    };

    VoiceId start(AudioSource& source, std::shared_ptr<AudioClip> clip, float volumeScale, bool oneShot);
    void stopVoice(VoiceId id);
    void stopSource(HandleId source);
    void pauseSource(HandleId source, bool paused);
    bool playing(HandleId source) const;
    const Voice* find(VoiceId id) const;
    bool refresh(Voice& voice, const AudioSource& source) const;

    std::unique_ptr<AudioDevice> device_;
    std::vector<Voice> voices_;
    VoiceId nextVoice_ = 1;
    float listenerVolume_ = 1.0f;
};

/// The current engine's sound.
Audio& audio();

} // namespace engine
