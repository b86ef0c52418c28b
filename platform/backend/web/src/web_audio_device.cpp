#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/backend/web/web_page.h"

#include <emscripten/emscripten.h>

#include <unordered_map>

namespace engine {

namespace {

// (JavaScript in EM_JS bodies uses == and !=: the C++ formatter would split ===.)
// The page's Web Audio graph: one AudioContext, a listener gain, a buffer per clip and a source
// with its own gain per voice. The context starts suspended until the first gesture resumes it.
EM_JS(void, webAudioOpen, (), {
    var AudioContextType = window.AudioContext || window.webkitAudioContext;
    if (!AudioContextType) return;
    var context = new AudioContextType();
    var listener = context.createGain();
    listener.connect(context.destination);
    Module.webAudio = {context : context, listener : listener, clips : {}, voices : {}, started : 0};
    var resume = function() {
        if (context.state == "running") return;
        context.resume();
    };
    [ "pointerdown", "touchend", "mousedown", "keydown" ].forEach(
        function(name) { document.addEventListener(name, resume, {capture : true}); });
});

EM_JS(void, webAudioClip, (int clip, const std::int16_t* samples, int frames, int channels, int rate), {
    var audio = Module.webAudio;
    if (!audio || frames <= 0) return;
    var buffer = audio.context.createBuffer(channels, frames, rate);
    for (var c = 0; c < channels; ++c) {
        var out = buffer.getChannelData(c);
        for (var i = 0; i < frames; ++i) out[i] = HEAP16[(samples >> 1) + i * channels + c] / 32768;
    }
    audio.clips[clip] = buffer;
});

EM_JS(void, webAudioForget, (int clip), {
    if (Module.webAudio) delete Module.webAudio.clips[clip];
});

EM_JS(void, webAudioStart, (int voice, int clip, float volume, float pitch, int loop), {
    var audio = Module.webAudio;
    if (!audio || !audio.clips[clip]) return;
    var source = audio.context.createBufferSource();
    source.buffer = audio.clips[clip];
    source.loop = !!loop;
    source.playbackRate.value = pitch;
    var gain = audio.context.createGain();
    gain.gain.value = volume;
    source.connect(gain);
    gain.connect(audio.listener);
    source.onended = function() {
        if (audio.voices[voice] && audio.voices[voice].source == source) delete audio.voices[voice];
    };
    audio.voices[voice] = {source : source, gain : gain, pitch : pitch};
    source.start();
    audio.started++;
});

EM_JS(void, webAudioStop, (int voice), {
    var audio = Module.webAudio;
    var v = audio && audio.voices[voice];
    if (!v) return;
    delete audio.voices[voice];
    v.source.onended = null;
    v.source.stop();
    v.gain.disconnect();
});

// A source cannot pause; it holds still at playback rate 0 and takes its pitch back on resume.
EM_JS(void, webAudioUpdate, (int voice, float volume, float pitch, int loop, int paused), {
    var v = Module.webAudio && Module.webAudio.voices[voice];
    if (!v) return;
    v.pitch = pitch;
    v.gain.gain.value = volume;
    v.source.loop = !!loop;
    v.source.playbackRate.value = paused ? 0 : pitch;
});

EM_JS(void, webAudioListener, (float volume), {
    if (Module.webAudio) Module.webAudio.listener.gain.value = volume;
});

/// Plays the engine's voices through Web Audio. Each clip's samples are copied into the page
/// once, the first time a voice plays it, and dropped when the clip is gone.
class WebAudioDevice final : public AudioDevice {
public:
    WebAudioDevice() { webAudioOpen(); }

    void start(const AudioVoice& voice) override {
        if (!voice.clip) return;
        webAudioStart(static_cast<int>(voice.id), clipOf(voice.clip), voice.volume, voice.pitch, voice.loop);
        paused_.erase(voice.id);
    }
    void stop(const AudioVoice& voice) override {
        webAudioStop(static_cast<int>(voice.id));
        paused_.erase(voice.id);
    }
    void setPaused(const AudioVoice& voice, bool paused) override {
        if (paused) paused_[voice.id] = true;
        else paused_.erase(voice.id);
        update(voice);
    }
    void update(const AudioVoice& voice) override {
        webAudioUpdate(static_cast<int>(voice.id), voice.volume, voice.pitch, voice.loop, paused_.count(voice.id) > 0);
    }
    void setListenerVolume(float volume) override { webAudioListener(volume); }

private:
    struct Uploaded {
        std::weak_ptr<AudioClip> clip;
        int key = 0;
    };

    // The page's key of a clip's buffer; a clip made at the address of one that is gone is new.
    int clipOf(const std::shared_ptr<AudioClip>& clip) {
        Uploaded& known = uploaded_[clip.get()];
        if (known.key != 0 && known.clip.lock() == clip) return known.key;
        if (known.key != 0) webAudioForget(known.key);
        known = {clip, ++lastKey_};
        webAudioClip(known.key, clip->samples().data(), static_cast<int>(clip->frameCount()), clip->channels(),
                     clip->sampleRate());
        return known.key;
    }

    std::unordered_map<const AudioClip*, Uploaded> uploaded_;
    std::unordered_map<VoiceId, bool> paused_;
    int lastKey_ = 0;
};

} // namespace

std::unique_ptr<AudioDevice> openWebAudio() { return std::make_unique<WebAudioDevice>(); }

} // namespace engine
