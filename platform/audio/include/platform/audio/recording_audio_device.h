#pragma once
#include "platform/audio/audio_device.h"

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace engine {

enum class AudioRequestKind { Play, OneShot, Stop, Pause, Resume, Update };

/// One request a recording device received.
struct AudioRequest {
    AudioRequestKind kind = AudioRequestKind::Play;
    VoiceId voice = 0;
    std::string_view source; ///< name of the source's object; empty once the source is gone
    std::string_view clip;   ///< resources path of the clip; empty for a clip made in code
    float volume = 1.0f;     ///< what it plays at: source volume times volumeScale, 0 when muted
    float volumeScale = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool oneShot = false;
    double time = 0.0; ///< real seconds since the engine started
    std::uint64_t frame = 0;
};

/// The headless device: plays nothing and keeps every request, so tests can assert "the Upgrade
/// clip on the effect channel at volume 1.0". It keeps the latest requests (kWindow to twice that)
/// until clear(), so a run of any length stays the same size. Names and paths are kept once each
/// by the device (requests' views into them live as long as it does), so a request allocates
/// nothing once its names were heard.
class RecordingAudioDevice final : public AudioDevice {
public:
    static constexpr std::size_t kWindow = 4096;
    RecordingAudioDevice() { requests_.reserve(2 * kWindow); }
    void start(const AudioVoice& voice) override;
    void stop(const AudioVoice& voice) override;
    void setPaused(const AudioVoice& voice, bool paused) override;
    void update(const AudioVoice& voice) override;
    void setListenerVolume(float volume) override { listenerVolume_ = volume; }

    const std::vector<AudioRequest>& requests() const { return requests_; }
    /// Requests of one kind from the source on the named object, oldest first.
    std::vector<AudioRequest> requestsFrom(const std::string& source, AudioRequestKind kind) const;
    void clear() { requests_.clear(); }
    float listenerVolume() const { return listenerVolume_; }

private:
    void record(AudioRequestKind kind, const AudioVoice& voice);
    /// The device's own copy of a name, made the first time it is heard.
    std::string_view kept(const std::string& name);
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_set<std::string, NameHash, std::equal_to<>> names_;
    std::vector<AudioRequest> requests_;
    float listenerVolume_ = 1.0f;
};

} // namespace engine
