#pragma once
#include "platform/audio/audio_device.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>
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
/// by the device in room made with it (requests' views into them live as long as it does), so a
/// request allocates nothing.
class RecordingAudioDevice final : public AudioDevice {
public:
    static constexpr std::size_t kWindow = 4096;
    RecordingAudioDevice() {
        requests_.reserve(2 * kWindow);
        names_.reserve(kNames);
    }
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
    // A game has a few dozen sources and clips: their names fit the room made up front, and only
    // past it does a new name take memory of its own.
    static constexpr std::size_t kNames = 256;
    static constexpr std::size_t kNameBytes = 16 * 1024;
    std::vector<std::string_view> names_;
    std::unique_ptr<char[]> nameBytes_ = std::make_unique<char[]>(kNameBytes);
    std::size_t nameBytesUsed_ = 0;
    std::deque<std::string> overflow_; ///< names past the room; a deque keeps their places
    std::vector<AudioRequest> requests_;
    float listenerVolume_ = 1.0f;
};

} // namespace engine
