/*
 * Checks how an AudioSource turns playing, pausing, stopping and setting changes into requests to
 * the audio device, and how long its sounds count as playing. The fixture writes one half-second
 * clip, makeSource puts a source with that clip on a new object, and the tests step frames of a
 * fixed length and read back what the recording device logged. One test replaces that device,
 * after which there is no recorder left to read.
 */
#include "platform/audio.h"
#include "platform/content.h"
#include "tests/platform/audio/wav_bytes.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {

constexpr float kStep = 0.125f; // exact in binary, so a 0.5 s clip ends on a known frame

class AudioSourceTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Has to be written before makeSource loads it, by the same path without its ending. The
        // default WavBytes give 4000 frames at 8000 Hz, hence the half second.
        assets.write("sounds/Upgrade.wav", WavBytes{}.str()); // 0.5 s
    }
    // The clip is set only after the component is added, so the source has none while it is being
    // added. Tests that compare the whole request list rely on no Play coming before their own.
    AudioSource* makeSource(const std::string& name) {
        GameObject* o = engine().createObject(name);
        auto* source = o->addComponent<AudioSource>();
        source->clip = resources().load<AudioClip>("sounds/Upgrade");
        return source;
    }
    // Goes through recorder(), which is null once another device is installed, so it must not be
    // called after setDevice().
    const std::vector<AudioRequest>& requests() { return engine().service<Audio>().recorder()->requests(); }
};

TEST_F(AudioSourceTest, OneShotsAreRecordedWithTheirChannelClipAndVolume) {
    AudioSource* effect = makeSource("EffectSource");
    effect->volume = 0.8f;
    frames(1, kStep);
    effect->playOneShot(effect->clip, 0.5f);
    effect->playOneShot(effect->clip);
    const auto oneShots = audio().recorder()->requestsFrom("EffectSource", AudioRequestKind::OneShot);
    ASSERT_EQ(oneShots.size(), 2u);
    EXPECT_EQ(oneShots[0].clip, "sounds/Upgrade");
    EXPECT_FLOAT_EQ(oneShots[0].volumeScale, 0.5f);
    EXPECT_FLOAT_EQ(oneShots[0].volume, 0.4f) << "source volume times the one-shot's scale";
    EXPECT_FLOAT_EQ(oneShots[1].volume, 0.8f);
    EXPECT_TRUE(oneShots[1].oneShot);
    EXPECT_FALSE(oneShots[1].loop);
    // The one frame stepped before the calls gives frame 1 at 0.125 s, so the stamps differ from
    // those of a request made at the very start.
    EXPECT_EQ(oneShots[1].frame, 1u);
    EXPECT_DOUBLE_EQ(oneShots[1].time, kStep);
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_EQ(audio().voiceCount(), 2) << "overlapping one-shots mix";
}

// Calls on a disabled source are dropped, not kept for later: the list is still empty after the
// source is enabled again. Play-on-awake is off, so only the explicit calls could fill it.
TEST_F(AudioSourceTest, ADisabledSourceIsSilentAndAMissingClipIsReported) {
    AudioSource* button = makeSource("ButtonClickSource");
    button->playOnAwake = false;
    button->setEnabled(false);
    button->play();
    button->playOneShot(button->clip);
    EXPECT_TRUE(requests().empty());
    EXPECT_FALSE(button->isPlaying());

    button->setEnabled(true);
    // The source still has its own clip here, so the error shows that an empty argument does not
    // fall back to it.
    button->playOneShot({});
    EXPECT_TRUE(logged(LogLevel::Error, "AudioSource of \"ButtonClickSource\": playOneShot() was given no clip"));
    button->clip = {};
    button->play();
    EXPECT_TRUE(logged(LogLevel::Warning, "AudioSource of \"ButtonClickSource\": play() has no clip to play"));
    EXPECT_TRUE(requests().empty());
}

// The clip lasts 0.5 / 0.125 = 4 frames, so it still plays after 3 and is over on the 4th. Pitch 2
// halves that to 2 frames, so it plays after 1. The looping case runs 40 frames, ten lengths of
// the clip.
TEST_F(AudioSourceTest, PlayingEndsAfterTheClipLengthUnlessLooping) {
    struct Case {
        const char* what;
        bool loop;
        float pitch;
        bool oneShot;
        int framesPlaying; // frames of 1/8 s after which it still plays; it ends on the next
    };
    const std::vector<Case> cases = {
        {"clip", false, 1.0f, false, 3},
        {"one-shot", false, 1.0f, true, 3},
        {"double pitch", false, 2.0f, false, 1},
        {"looping clip", true, 1.0f, false, 40},
        {"a one-shot never loops", true, 1.0f, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioSource* source = makeSource("Music");
        source->loop = c.loop;
        source->pitch = c.pitch;
        if (c.oneShot) source->playOneShot(source->clip);
        else source->play();
        frames(c.framesPlaying, kStep);
        EXPECT_TRUE(source->isPlaying());
        if (!c.loop || c.oneShot) {
            frames(1, kStep);
            EXPECT_FALSE(source->isPlaying());
            EXPECT_EQ(audio().voiceCount(), 0);
        }
        // The looping case is still playing here. Its voice has to go with the object, or the next
        // case would not find a voice count of 0.
        engine().destroyImmediate(&source->gameObject());
    }
}

// Four frames of 1/8 s cover the whole clip. With a time scale of 0 it could not end if it were
// counted in game time.
TEST_F(AudioSourceTest, SoundRunsOnRealTimeWhileTheGameIsPaused) {
    AudioSource* music = makeSource("Music");
    music->play();
    engine().time().timeScale = 0.0f;
    frames(4, kStep);
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioSourceTest, StopPauseAndUnPauseReachTheDevice) {
    AudioSource* music = makeSource("Music");
    music->play();
    music->playOneShot(music->clip);
    frames(2, kStep);
    EXPECT_FLOAT_EQ(music->playbackTime(), 0.25f);
    // Pausing acts on both voices, the clip and the one-shot, which is why Pause and Resume each
    // appear twice in the list below. The 8 paused frames are twice the clip's length, so they
    // would end it if they counted.
    music->pause();
    EXPECT_FALSE(music->isPlaying());
    frames(8, kStep);
    music->unPause();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->playbackTime(), 0.25f) << "paused time does not count";
    frames(2, kStep);
    EXPECT_FALSE(music->isPlaying());

    music->play();
    music->play(); // restarts its clip
    music->stop();
    EXPECT_FALSE(music->isPlaying());
    std::vector<AudioRequestKind> kinds;
    for (const AudioRequest& r : requests()) kinds.push_back(r.kind);
    using K = AudioRequestKind;
    // The second play() stops the running clip before starting it again, giving Play, Stop, Play,
    // and stop() adds the last Stop. The two voices that ran out by themselves left no Stop.
    EXPECT_EQ(kinds, (std::vector<K>{K::Play, K::OneShot, K::Pause, K::Pause, K::Resume, K::Resume, K::Play, K::Stop,
                                     K::Play, K::Stop}));
}

// Settings are compared once a frame, so the volume and the mute each send one Update and the idle
// third frame sends none. Muting is sent as volume 0 and the voice keeps running.
TEST_F(AudioSourceTest, SettingChangesReachPlayingSoundsNextFrame) {
    AudioSource* music = makeSource("Music");
    music->loop = true;
    music->play();
    music->volume = 0.25f;
    frames(1, kStep);
    music->mute = true;
    frames(1, kStep);
    frames(1, kStep); // nothing changed: nothing sent
    const auto updates = audio().recorder()->requestsFrom("Music", AudioRequestKind::Update);
    ASSERT_EQ(updates.size(), 2u);
    EXPECT_FLOAT_EQ(updates[0].volume, 0.25f);
    EXPECT_FLOAT_EQ(updates[1].volume, 0.0f);
    EXPECT_TRUE(music->isPlaying()) << "a muted source still plays";
}

TEST_F(AudioSourceTest, DisablingOrDestroyingASourceStopsItsSounds) {
    AudioSource* a = makeSource("A");
    AudioSource* b = makeSource("B");
    a->play();
    b->playOneShot(b->clip);
    // Deactivating stops the sound at once, with no frame in between, while the Stop of a
    // destroyed object is looked for only after the next frame.
    a->gameObject().setActive(false);
    EXPECT_EQ(audio().recorder()->requestsFrom("A", AudioRequestKind::Stop).size(), 1u);
    engine().destroy(&b->gameObject());
    frames(1, kStep);
    EXPECT_EQ(audio().recorder()->requestsFrom("B", AudioRequestKind::Stop).size(), 1u);
    EXPECT_EQ(audio().voiceCount(), 0);
}

// Background leaves playOnAwake out and plays, so it is on by default. Quiet turns it off, and the
// single request proves it stayed silent.
TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipWhenTheObjectLoads) {
    assets.write("scenes/main.json", R"({"objects": [
      {"name": "Background", "components": [{"type": "AudioSource", "clip": "sounds/Upgrade", "loop": true,
                                             "volume": 0.6}]},
      {"name": "Quiet", "components": [{"type": "AudioSource", "clip": "sounds/Upgrade", "playOnAwake": false}]}]})");
    loadSceneFile("scenes/main", "Main", 0);
    ASSERT_EQ(requests().size(), 1u);
    EXPECT_EQ(requests()[0].source, "Background");
    EXPECT_EQ(requests()[0].kind, AudioRequestKind::Play);
    EXPECT_TRUE(requests()[0].loop);
    EXPECT_FLOAT_EQ(requests()[0].volume, 0.6f);
}

// A device that only counts, standing in for the window backend's mixer.
class CountingDevice final : public AudioDevice {
public:
    int* started;
    float* listener;
    // The audio service takes ownership of the device, so the results are written through pointers
    // to variables the test keeps.
    CountingDevice(int* s, float* l) : started(s), listener(l) {}
    void start(const AudioVoice&) override { ++*started; }
    void stop(const AudioVoice&) override {}
    void setPaused(const AudioVoice&, bool) override {}
    void update(const AudioVoice&) override {}
    void setListenerVolume(float v) override { *listener = v; }
};

TEST_F(AudioSourceTest, AnotherDeviceTakesOverAndTheListenerVolumeReachesIt) {
    AudioSource* music = makeSource("Music");
    music->play();
    // Values above 1 are cut to 1. The 0.3 set next is what the new device must receive as it is
    // installed, and the -1 that listener starts with shows that it was told.
    audio().setListenerVolume(1.5f);
    EXPECT_FLOAT_EQ(audio().listenerVolume(), 1.0f);
    audio().setListenerVolume(0.3f);
    int started = 0;
    float listener = -1;
    audio().setDevice(std::make_unique<CountingDevice>(&started, &listener));
    EXPECT_FLOAT_EQ(listener, 0.3f);
    EXPECT_FALSE(music->isPlaying()) << "what the old device played is stopped";
    EXPECT_EQ(audio().recorder(), nullptr);
    music->play();
    // One start, not two: the sound the old device was playing is not carried over to the new one.
    EXPECT_EQ(started, 1);
}

} // namespace
