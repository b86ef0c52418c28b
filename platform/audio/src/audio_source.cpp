/*
 * Turns a component's play, pause and stop calls into requests to the engine's Audio, which owns
 * the voices. The source remembers only the id of its own clip's voice; one-shots are reached
 * through the source's handle.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio.h"
#include "platform/content/type_registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace engine {

SPIDER_COMPONENT(AudioSource);

void AudioSource::visitFields(Fields& f) {
    f("clip", clip)("volume", volume)("pitch", pitch)("loop", loop)("mute", mute)("playOnAwake", playOnAwake);
}

void AudioSource::onEnable() {
    // Testing the clip here keeps an empty source from logging play()'s warning whenever it is
    // enabled.
    if (playOnAwake && clip) play();
}

void AudioSource::onDisable() {
    if (Audio* a = current().findService<Audio>()) a->stopSource(id());
    clipVoice_ = 0;
}

void AudioSource::play() {
    // Checked before the clip, so an inactive source stays quiet; playOneShot() checks in the
    // opposite order and reports a missing clip even when inactive.
    if (!isActiveAndEnabled()) return;
    if (!clip) {
        Log::warning(fmt::format("AudioSource of \"{}\": play() has no clip to play", name()));
        return;
    }
    Audio& a = audio();
    // Ends only the previous run of its own clip. The id may belong to a voice that already
    // finished, which stopVoice() ignores.
    if (clipVoice_) a.stopVoice(clipVoice_);
    clipVoice_ = a.start(*this, clip.shared(), 1.0f, false);
}

void AudioSource::playOneShot(const AssetRef<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) {
        Log::error(fmt::format("AudioSource of \"{}\": playOneShot() was given no clip", name()));
        return;
    }
    if (!isActiveAndEnabled()) return;
    // The returned id is dropped, so a one-shot cannot be stopped on its own.
    audio().start(*this, oneShot.shared(), volumeScale, true);
}

void AudioSource::stop() {
    if (Audio* a = current().findService<Audio>()) a->stopSource(id());
    clipVoice_ = 0;
}

void AudioSource::pause() {
    if (Audio* a = current().findService<Audio>()) a->pauseSource(id(), true);
}

void AudioSource::unPause() {
    if (Audio* a = current().findService<Audio>()) a->pauseSource(id(), false);
}

bool AudioSource::isPlaying() const {
    const Audio* a = current().findService<Audio>();
    return a && a->playing(id());
}

float AudioSource::playbackTime() const {
    const Audio* a = current().findService<Audio>();
    // clipVoice_ is not reset when the clip runs out; the lookup then fails and the time reads 0.
    // A paused clip reports the position it is held at.
    const auto* voice = a && clipVoice_ ? a->find(clipVoice_) : nullptr;
    return voice ? static_cast<float>(voice->position) : 0.0f;
}

} // namespace engine
