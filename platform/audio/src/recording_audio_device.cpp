/*
 * Logs every voice request made to the device instead of playing it. The start, stop, pause and
 * update calls all go through record(), which stamps the request with the engine's time and frame
 * and stores names through kept().
 */
#include "platform/audio/recording_audio_device.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"

#include <algorithm>

namespace engine {

void RecordingAudioDevice::start(const AudioVoice& voice) {
    record(voice.oneShot ? AudioRequestKind::OneShot : AudioRequestKind::Play, voice);
}
void RecordingAudioDevice::stop(const AudioVoice& voice) { record(AudioRequestKind::Stop, voice); }
void RecordingAudioDevice::setPaused(const AudioVoice& voice, bool paused) {
    record(paused ? AudioRequestKind::Pause : AudioRequestKind::Resume, voice);
}
void RecordingAudioDevice::update(const AudioVoice& voice) { record(AudioRequestKind::Update, voice); }

// Returns copies, but their name views still point into this device's storage.
std::vector<AudioRequest> RecordingAudioDevice::requestsFrom(const std::string& source, AudioRequestKind kind) const {
    std::vector<AudioRequest> out;
    for (const AudioRequest& r : requests_)
        if (r.kind == kind && r.source == source) out.push_back(r);
    return out;
}

void RecordingAudioDevice::record(AudioRequestKind kind, const AudioVoice& voice) {
    AudioRequest r;
    r.kind = kind;
    r.voice = voice.id;
    if (voice.source) r.source = kept(voice.source->name());
    if (voice.clip) r.clip = kept(voice.clip->path());
    r.volume = voice.volume;
    r.volumeScale = voice.volumeScale;
    r.pitch = voice.pitch;
    r.loop = voice.loop;
    r.oneShot = voice.oneShot;
    // Without a current engine, time and frame stay 0.
    if (Engine* engine = Engine::currentOrNull()) {
        r.time = engine->time().unscaledTime;
        r.frame = engine->time().frameCount;
    }
    // At 8192 requests the oldest 4096 are dropped, so the list never outgrows its reserved room
    // and adding does not reallocate.
    if (requests_.size() >= 2 * kWindow) requests_.erase(requests_.begin(), requests_.begin() + kWindow);
    requests_.push_back(r);
}

std::string_view RecordingAudioDevice::kept(const std::string& name) {
    if (name.empty()) return {};
    // A known name returns its existing view, so repeated requests take no new storage.
    for (std::string_view known : names_)
        if (known == name) return known;
    std::string_view copy;
    // Needs both a free name slot and enough bytes; a long name may overflow while a later,
    // shorter one still fits.
    if (names_.size() < kNames && kNameBytes - nameBytesUsed_ >= name.size()) {
        char* at = nameBytes_.get() + nameBytesUsed_;
        std::copy(name.begin(), name.end(), at);
        nameBytesUsed_ += name.size();
        copy = std::string_view(at, name.size());
    } else {
        // Adding at the end of a deque does not move its existing strings, so earlier views stay
        // valid, even into short strings stored inline.
        copy = overflow_.emplace_back(name);
    }
    names_.push_back(copy);
    return copy;
}

} // namespace engine
