/*
 * Plays the engine's voices on SDL_mixer channels. start() gets a clip's samples from chunkFor(),
 * already converted to the output's format and resampled for the pitch, plays them on a free
 * channel and writes the voice's id into owners_ at that channel's index. The other calls find the
 * channel again through channelOf(). An id stays in owners_ after its sound ends by itself, until
 * stop() clears it or a new voice takes the channel.
 */
#include "sdl_mixer_audio_device.h"

#include "platform/audio/audio_clip.h"
#include "platform/backend/sdl/game_window.h"

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

constexpr int firstChannels = 32;
constexpr int mostChannels = 256;
constexpr float lowestPitch = 0.05f; // below this a voice is silent rather than endless

// Scales 0..1 to the mixer's 0..128, so 0.5 gives 64; values outside the range are clamped.
int mixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// ALSA's library writes its own diagnostics to standard error while SDL probes for a sound card
// (eight lines when there is none) ahead of the one warning the game gives. SDL loads the library
// at run time, so it is reached the same way; without it there is nothing to silence.
void ignoreAlsaDiagnostic(const char*, int, const char*, int, const char*, ...) {}

void silenceAlsaDiagnostics() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    // Static, so the library is looked for once, and its handle is never closed because the
    // handler is installed inside it.
    static void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    if (auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler")))
        setHandler(&ignoreAlsaDiagnostic);
}

} // namespace

std::unique_ptr<AudioDevice> openSoundOutput(std::string& error) { return SdlMixerAudioDevice::open(error); }

std::unique_ptr<SdlMixerAudioDevice> SdlMixerAudioDevice::open(std::string& error) {
    // Must come before the audio subsystem starts, since that is when the sound cards are probed.
    silenceAlsaDiagnostics();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("cannot start the sound system: ") + SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = std::string("cannot open the sound output: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The object is made only once both steps above succeeded, because its destructor undoes both.
    std::unique_ptr<SdlMixerAudioDevice> device(new SdlMixerAudioDevice());
    // The output may have opened with other settings than those asked for; chunkFor() converts to
    // what is read here.
    Mix_QuerySpec(&device->frequency_, &device->format_, &device->channels_);
    device->owners_.assign(static_cast<std::size_t>(Mix_AllocateChannels(firstChannels)), 0);
    return device;
}

SdlMixerAudioDevice::~SdlMixerAudioDevice() {
    // Channels are halted first because they read from the buffers in chunks_. Freeing a chunk
    // leaves its samples alone: they belong to Converted::bytes, which goes with the map.
    Mix_HaltChannel(-1);
    for (auto& [key, converted] : chunks_) Mix_FreeChunk(converted.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerAudioDevice::chunkFor(const std::shared_ptr<AudioClip>& clip, float pitch) {
    // Pitches that round to the same hundredth share one copy. At pitch 2 the key is 200 and a
    // 44100 Hz clip is declared as 88200 Hz, so a 44100 Hz output gets half as many frames.
    const int hundredths = static_cast<int>(std::lround(pitch * 100.0f));
    auto key = std::make_pair(clip.get(), hundredths);
    if (auto it = chunks_.find(key); it != chunks_.end()) return it->second.chunk;
    // Played faster by claiming the samples were taken faster: the converter resamples them.
    const int rate = std::max(1, static_cast<int>(std::lround(clip->sampleRate() * hundredths / 100.0)));
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels()), rate, format_,
                          static_cast<Uint8>(channels_), frequency_) < 0)
        return nullptr;
    Converted converted;
    converted.clip = clip;
    const std::size_t bytes = clip->samples().size() * sizeof(std::int16_t);
    // SDL converts in place, so the buffer must have room for the largest intermediate size,
    // len_mult times the input.
    converted.bytes.resize(bytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(converted.bytes.data(), clip->samples().data(), bytes);
    cvt.buf = converted.bytes.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
    // len_cvt is filled in only by a conversion; without one the length is the input's.
    converted.bytes.resize(static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
    if (converted.bytes.empty()) return nullptr;
    // The chunk points into bytes without copying. Moving the Converted into the map keeps the
    // vector's heap block, so the pointer stays valid; resizing bytes after this would break it.
    converted.chunk = Mix_QuickLoad_RAW(converted.bytes.data(), static_cast<Uint32>(converted.bytes.size()));
    if (!converted.chunk) return nullptr;
    return chunks_.emplace(key, std::move(converted)).first->second.chunk;
}

int SdlMixerAudioDevice::channelOf(VoiceId id) const {
    auto it = std::find(owners_.begin(), owners_.end(), id);
    // Id 0 marks a channel without an owner, so it must not match one.
    return id != 0 && it != owners_.end() ? static_cast<int>(it - owners_.begin()) : -1;
}

void SdlMixerAudioDevice::start(const AudioVoice& voice) {
    // Written as a negated comparison so that a NaN pitch is refused too. A negative pitch plays
    // forwards at its absolute value.
    if (!voice.clip || !(std::abs(voice.pitch) >= lowestPitch)) return;
    Mix_Chunk* chunk = chunkFor(voice.clip, std::abs(voice.pitch));
    if (!chunk) return;
    const int loops = voice.loop ? -1 : 0;
    int channel = Mix_PlayChannel(-1, chunk, loops);
    // Doubles from 32 through 64 and 128 to 256, then retries once; the added channels start
    // without an owner.
    if (channel < 0 && owners_.size() < static_cast<std::size_t>(mostChannels)) {
        owners_.resize(static_cast<std::size_t>(Mix_AllocateChannels(static_cast<int>(owners_.size()) * 2)), 0);
        channel = Mix_PlayChannel(-1, chunk, loops);
    }
    if (channel < 0) return; // every channel busy: this sound is dropped
    // A channel keeps the volume of its previous voice, so it is set on every start.
    Mix_Volume(channel, mixVolume(voice.volume));
    owners_[static_cast<std::size_t>(channel)] = voice.id;
}

void SdlMixerAudioDevice::stop(const AudioVoice& voice) {
    const int channel = channelOf(voice.id);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    owners_[static_cast<std::size_t>(channel)] = 0;
}

void SdlMixerAudioDevice::setPaused(const AudioVoice& voice, bool paused) {
    const int channel = channelOf(voice.id);
    if (channel < 0) return;
    if (paused) Mix_Pause(channel);
    else Mix_Resume(channel);
}

void SdlMixerAudioDevice::update(const AudioVoice& voice) {
    if (const int channel = channelOf(voice.id); channel >= 0) Mix_Volume(channel, mixVolume(voice.volume));
}

void SdlMixerAudioDevice::setListenerVolume(float volume) { Mix_MasterVolume(mixVolume(volume)); }

int SdlMixerAudioDevice::playingCount() const {
    int count = 0;
    // The mixer counts a paused channel as playing, so both states are checked; the owner test
    // alone would include voices that have ended.
    for (std::size_t c = 0; c < owners_.size(); ++c)
        count += owners_[c] != 0 && Mix_Playing(static_cast<int>(c)) && !Mix_Paused(static_cast<int>(c));
    return count;
}

} // namespace engine
