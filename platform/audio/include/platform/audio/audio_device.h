#pragma once
#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;
class AudioSource;

/// Names one sound playing on a device; 0 is none.
using VoiceId = std::uint32_t;

/// One sound as the Audio service hands it to a device.
struct AudioVoice {
    VoiceId id = 0;
    std::shared_ptr<AudioClip> clip;     ///< keep it while the voice plays; the source may go first
    const AudioSource* source = nullptr; ///< valid only during the call; null once its source is gone
    float volume = 1.0f;                 ///< what to play it at: source volume times volumeScale, 0 when muted
    float volumeScale = 1.0f;            ///< the scale a one-shot asked for; 1 for a source's own clip
    float pitch = 1.0f;                  ///< playback speed; 2 plays twice as fast and an octave higher
    bool loop = false;
    bool oneShot = false;
};

/// Where sound goes: the headless recorder, or the window backend's mixer. Chosen once at start-up
/// (Audio::setDevice). Every call comes from the frame loop's thread. A voice the device is not
/// told to stop ends by itself when its clip ends, unless it loops.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    /// Starts a voice from the beginning of its clip.
    virtual void start(const AudioVoice& voice) = 0;
    /// Stops a voice at once; its id is not used again.
    virtual void stop(const AudioVoice& voice) = 0;
    virtual void setPaused(const AudioVoice& voice, bool paused) = 0;
    /// The voice's volume, pitch or looping changed while it plays.
    virtual void update(const AudioVoice& voice) = 0;
    /// Scales everything the device plays; 0..1.
    virtual void setListenerVolume(float volume) = 0;
};

} // namespace engine
