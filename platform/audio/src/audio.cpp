/*
 * Keeps the list of playing voices and tells the current device about each start, stop, pause and
 * change. Sources are held by handle and looked up again before a device call, so a voice can
 * outlive its source for a while. beforeUpdate() runs the clock: it drops voices whose source is
 * gone, passes on changed settings, and advances and ends the rest. The device is not told when a
 * clip runs out, as it ends such voices itself.
 */
#include "platform/audio/audio.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/recording_audio_device.h"
#include "platform/engine/engine.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Room reserved up front, not a limit; the list grows past it.
constexpr std::size_t kTypicalVoices = 64;

// Yields null when the handle no longer resolves or names another kind of component.
const AudioSource* sourceOf(HandleId id) { return dynamic_cast<const AudioSource*>(resolveComponent(id)); }

// Stands in when no device is wanted, so sources keep their clocks and nothing has to check.
class SilentDevice final : public AudioDevice {
public:
    void start(const AudioVoice&) override {}
    void stop(const AudioVoice&) override {}
    void setPaused(const AudioVoice&, bool) override {}
    void update(const AudioVoice&) override {}
    void setListenerVolume(float) override {}
};
} // namespace

Audio::Audio() : device_(std::make_unique<RecordingAudioDevice>()) { voices_.reserve(kTypicalVoices); }

Audio::~Audio() = default;

Audio& audio() { return current().service<Audio>(); }

// The old voices are stopped on the old device and dropped, not carried over. The new device has
// heard nothing yet, so it is given the current listener volume.
void Audio::setDevice(std::unique_ptr<AudioDevice> device) {
    for (Voice& v : voices_) {
        v.sent.source = sourceOf(v.source);
        device_->stop(v.sent);
    }
    voices_.clear();
    // Null becomes a SilentDevice, which keeps device_ non-null for every other method.
    device_ = device ? std::move(device) : std::make_unique<SilentDevice>();
    device_->setListenerVolume(listenerVolume_);
}

RecordingAudioDevice* Audio::recorder() { return dynamic_cast<RecordingAudioDevice*>(device_.get()); }

void Audio::setListenerVolume(float volume) {
    listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
    device_->setListenerVolume(listenerVolume_);
}

// Copies the source's live settings into what the device knows; true when they changed.
bool Audio::refresh(Voice& voice, const AudioSource& source) const {
    AudioVoice& v = voice.sent;
    // The source's volume is clamped before scaling and the product again after it: volume 1.5
    // with scale 0.5 gives 0.5, not 0.75, and volume 0.5 with scale 3 gives 1.
    const float volume =
        source.mute ? 0.0f : std::clamp(std::clamp(source.volume, 0.0f, 1.0f) * v.volumeScale, 0.0f, 1.0f);
    // A one-shot ignores the source's loop flag, or it would never end.
    const bool loop = !v.oneShot && source.loop;
    // Compared before the assignments below overwrite the old values.
    const bool changed = volume != v.volume || source.pitch != v.pitch || loop != v.loop;
    v.volume = volume;
    v.pitch = source.pitch;
    v.loop = loop;
    v.source = &source;
    return changed;
}

VoiceId Audio::start(AudioSource& source, std::shared_ptr<AudioClip> clip, float volumeScale, bool oneShot) {
    Voice voice;
    voice.sent.id = nextVoice_++;
    // Zero means no voice, so the counter skips it when it wraps.
    if (nextVoice_ == 0) nextVoice_ = 1;
    voice.sent.clip = std::move(clip);
    voice.sent.volumeScale = std::max(0.0f, volumeScale);
    voice.sent.oneShot = oneShot;
    voice.source = source.id();
    // Fills in volume, pitch and loop before the device sees the voice; the result does not matter
    // for a new one.
    refresh(voice, source);
    device_->start(voice.sent);
    voices_.push_back(std::move(voice));
    return voices_.back().sent.id;
}

const Audio::Voice* Audio::find(VoiceId id) const {
    for (const Voice& v : voices_)
        if (v.sent.id == id) return &v;
    return nullptr;
}

void Audio::stopVoice(VoiceId id) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.sent.id == id; });
    // An id whose voice has already ended is ignored, so callers may hold on to old ids.
    if (it == voices_.end()) return;
    it->sent.source = sourceOf(it->source);
    device_->stop(it->sent);
    voices_.erase(it);
}

void Audio::stopSource(HandleId source) {
    std::erase_if(voices_, [&](Voice& v) {
        if (v.source != source) return false;
        v.sent.source = sourceOf(source);
        device_->stop(v.sent);
        return true;
    });
}

void Audio::pauseSource(HandleId source, bool paused) {
    for (Voice& v : voices_) {
        // Voices already in the wanted state are skipped, so the device hears of each change once.
        if (v.source != source || v.paused == paused) continue;
        v.paused = paused;
        v.sent.source = sourceOf(source);
        device_->setPaused(v.sent, paused);
    }
}

bool Audio::playing(HandleId source) const {
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.source == source && !v.paused; });
}

void Audio::beforeUpdate() {
    const double dt = current().time().unscaledDeltaTime;
    std::erase_if(voices_, [&](Voice& v) {
        const AudioSource* source = sourceOf(v.source);
        if (!source) {
            v.sent.source = nullptr;
            device_->stop(v.sent);
            return true;
        }
        // A paused voice keeps its position, and setting changes reach the device only after it
        // resumes. The missing-source check comes earlier, so paused voices are still cleaned up.
        if (v.paused) return false;
        if (refresh(v, *source)) device_->update(v.sent);
        const double length = v.sent.clip->length();
        // The absolute value lets a negative pitch run the clock forward too. A 2-second clip at
        // pitch 2 ends after 1 second; at pitch 0 it never ends.
        v.position += dt * std::abs(v.sent.pitch);
        if (v.position < length) return false;
        if (!v.sent.loop || length <= 0.0) return true; // ended by itself; the device knows
        // Keeps the overshoot, so 2.3 seconds into a 2-second loop becomes 0.3, even when one step
        // spans several loops. Empty clips left above, as fmod by zero gives NaN.
        v.position = std::fmod(v.position, length);
        return false;
    });
}

} // namespace engine
