/*
 * Checks the vibration, sound and particle services by loading small JSON scenes and reading back
 * what reached the platform. Haptic pulses and audio requests are read from recorders, warnings
 * and errors from the captured log, and particle use from the active children of the pool's
 * container. Sound files, templates and data files are written before the objects that refer to
 * them are loaded.
 */
#include "game/feedback/particle_manager.h"
#include "game/feedback/sound_handler.h"
#include "game/feedback/vibration_manager.h"
#include "platform/audio.h"
#include "platform/haptics.h"
#include "platform/ui.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/synth_wav.h"

using namespace game;

namespace {

using FeedbackTest = EngineTest;

// The three strengths differ in name but send the same preset, and canVibrate is consulted at the
// time of the call, so clearing it silences the next one.
TEST_F(FeedbackTest, AllThreeVibrateStrengthsGiveOneHeavyPulseAndOnlyWhenAllowed) {
    loadObjects(R"({"name": "Haptics", "components": [{"type": "ViberationManager"}]})");
    VibrationManager* v = VibrationManager::Instance().get();
    ASSERT_NE(v, nullptr);
    v->LightVibrate();
    v->MediumVibrate();
    v->HardVibrate();
    // Held by reference, so the last check sees the live list: a fourth pulse would raise its size
    // above 3.
    auto& pulses = engine::haptics().recorder()->pulses();
    ASSERT_EQ(pulses.size(), 3u);
    for (auto& p : pulses) EXPECT_EQ(p.preset, engine::HapticPreset::HeavyImpact);
    v->canVibrate = false;
    v->HardVibrate();
    EXPECT_EQ(pulses.size(), 3u);
}

TEST_F(FeedbackTest, OneShotsGoToTheEffectChannelAndTheClickSourceStartsDisabled) {
    writeTestWav(assets, "sounds/Upgrade", 0.2);
    loadObjects(R"({"name": "Sound", "components": [{"type": "SoundHandler", "effectSource": "Sound/Effect",
          "mainSoundSource": "Sound/Main", "buttonClickSource": "Sound/Click", "bgSoundSource": "Sound/Music",
          "upGradeClip": "sounds/Upgrade", "buttonClickClip": "sounds/Upgrade"}],
        "children": [{"name": "Effect", "components": [{"type": "AudioSource", "playOnAwake": false}]},
                     {"name": "Main", "components": [{"type": "AudioSource", "playOnAwake": false}]},
                     {"name": "Click", "components": [{"type": "AudioSource", "playOnAwake": false, "clip": "sounds/Upgrade"}]},
                     {"name": "Music", "components": [{"type": "AudioSource", "playOnAwake": false, "loop": true, "clip": "sounds/Upgrade"}]}]})");
    SoundHandler* sound = SoundHandler::Instance();
    sound->PlayOneShot(sound->Upgrade(), 1.0f);
    sound->PlayButtonSound();
    // Read after both calls. A single entry therefore shows that the one-shot arrived and also
    // that PlayButtonSound added nothing to this channel; the check on "Click" shows that its own
    // source stayed quiet as well.
    auto oneShots = engine::audio().recorder()->requestsFrom("Effect", engine::AudioRequestKind::OneShot);
    ASSERT_EQ(oneShots.size(), 1u);
    EXPECT_EQ(oneShots[0].clip, "sounds/Upgrade");
    EXPECT_FLOAT_EQ(oneShots[0].volumeScale, 1.0f);
    EXPECT_TRUE(engine::audio().recorder()->requestsFrom("Click", engine::AudioRequestKind::Play).empty());

    // The switch drops the request before it reaches the recorder, so the count stays at the one
    // from before.
    sound->EnableAudio(false);
    sound->PlayOneShot(sound->Upgrade(), 0.5f);
    EXPECT_EQ(engine::audio().recorder()->requestsFrom("Effect", engine::AudioRequestKind::OneShot).size(), 1u);
    EXPECT_FALSE(sound->backgroundState);
    // The music source has playOnAwake off, so it must have been started by the time CheckBGState
    // returns, with the effects still switched off and backgroundState false.
    sound->CheckBGState();
    EXPECT_TRUE(sound->bgSoundSource->isPlaying()) << "the music is not switched with the effects";
}

// Every button clicks through the effect channel with no binding of its own: the ButtonClick clip
// unless it names another clip, none when it names none, and none while the sound is switched off
// or the button cannot be pressed. A name with no clip is warned of and the click still acts.
TEST_F(FeedbackTest, EveryButtonClicksWithItsClickSoundOnTheEffectChannel) {
    writeTestWav(assets, "sounds/Click", 0.05);
    writeTestWav(assets, "sounds/Next", 0.1);
    // One button for each way a click sound can be set: left out, naming a clip, empty, misspelt,
    // and on a button that is not interactable. The name "NextButton" leads to the handler's
    // nextButton field.
    loadObjects(R"({"name": "Sound", "components": [{"type": "SoundHandler", "effectSource": "Sound/Effect",
          "mainSoundSource": "Sound/Main", "buttonClickSource": "Sound/Click", "buttonClickClip": "sounds/Click",
          "nextButton": "sounds/Next"}],
        "children": [{"name": "Effect", "components": [{"type": "AudioSource", "playOnAwake": false}]},
                     {"name": "Main", "components": [{"type": "AudioSource", "playOnAwake": false}]},
                     {"name": "Click", "components": [{"type": "AudioSource", "playOnAwake": false}]}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Plain", "components": [{"type": "Image"}, {"type": "Button"}]},
        {"name": "Next", "components": [{"type": "Image"}, {"type": "Button", "clickSound": "NextButton"}]},
        {"name": "Quiet", "components": [{"type": "Image"}, {"type": "Button", "clickSound": ""}]},
        {"name": "Typo", "components": [{"type": "Image"}, {"type": "Button", "clickSound": "NextButon"}]},
        {"name": "Off", "components": [{"type": "Image"}, {"type": "Button", "interactable": false}]}]})");
    // Collects the clips in the order they were requested, over the whole test so far, so the
    // expected lists are cumulative.
    auto clicked = [&] {
        std::vector<std::string> clips;
        for (const auto& r : engine::audio().recorder()->requestsFrom("Effect", engine::AudioRequestKind::OneShot))
            clips.emplace_back(r.clip);
        return clips;
    };
    auto click = [&](const char* name) {
        engine::Button* button = engine().find(std::string("Canvas/") + name)->getComponent<engine::Button>();
        int acted = 0;
        button->onClick.add([&] { ++acted; });
        button->click();
        return acted;
    };
    EXPECT_EQ(click("Plain"), 1);
    EXPECT_EQ(click("Next"), 1);
    EXPECT_EQ(click("Quiet"), 1);
    EXPECT_EQ(click("Off"), 0);
    // Four presses give two sounds: the empty name and the button that cannot be pressed add
    // nothing, though the first of these still acts.
    EXPECT_EQ(clicked(), (std::vector<std::string>{"sounds/Click", "sounds/Next"}));
    EXPECT_EQ(click("Typo"), 1) << "the click acts even though its sound is unknown";
    EXPECT_TRUE(logged(engine::LogLevel::Warning, "Canvas/Typo: Button clickSound: no clip \"NextButon\""));
    // Exactly one warning in the whole test means that the deliberately empty click sound is not
    // reported as an unknown clip.
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Warning), 1);
    SoundHandler::Instance()->EnableAudio(false);
    click("Plain");
    EXPECT_EQ(clicked().size(), 2u) << "the sound switch mutes the clicks";
    EXPECT_TRUE(engine::audio().recorder()->requestsFrom("Click", engine::AudioRequestKind::Play).empty());
}

TEST_F(FeedbackTest, AFullPoolOfFiveDeathEffectsServesTheSixthOnceOneReturns) {
    // The effect is set to 0.5 s without looping, but the counts below show that its object stays
    // out longer, about 1 s.
    assets.write("templates/death.json", R"({"name": "Death", "components": [{"type": "ParticleSystem",
        "playOnAwake": false, "looping": false, "duration": 0.5}, {"type": "Particle", "particle": "."}]})");
    assets.write("data/death.json", R"({"type": "ParticleDataHolder", "poolerName": "Death", "particleType": "Death",
        "particleTemplate": "templates/death", "poolSize": 5})");
    loadObjects(R"({"name": "Particles", "components": [{"type": "ParticleManager", "popupPoolers": ["data/death"],
        "container": "Particles"}]})");
    ParticleManager* particles = ParticleManager::Instance();
    // An effect in use is an active child of the container and a free one is inactive, so this
    // counts the effects that are out.
    auto activeEffects = [&] {
        int n = 0;
        for (engine::Transform* t : engine().find("Particles")->transform().children())
            n += t->gameObject().activeSelf();
        return n;
    };
    // The whole pool exists right after loading, before anything has played.
    EXPECT_EQ(engine().find("Particles")->transform().childCount(), 5);
    // After the loop the first effect has been out for 30 frames, or 0.5 s, and the fifth for 6,
    // so none has returned yet.
    for (int i = 0; i < 5; ++i) {
        particles->PlayParticle(ParticleType::Death, {float(i), 0, 0});
        frames(6); // 0.1 s apart
    }
    EXPECT_EQ(activeEffects(), 5);
    particles->PlayParticle(ParticleType::Death, {9, 0, 0}); // all in use: nothing plays
    EXPECT_EQ(activeEffects(), 5);
    // The first effect is now at 62 frames, about 1.03 s, and the second at 56, about 0.93 s. A
    // wait six frames longer would bring the second to the same age and could free two, so the
    // number is tied to the spacing above.
    frames(32); // the first has been out for a little over 1 s
    EXPECT_EQ(activeEffects(), 4);
    // The effect that came back is used again, which brings the count to five without the pool
    // growing.
    particles->PlayParticle(ParticleType::Death, {7, 0, 0});
    EXPECT_EQ(activeEffects(), 5);
    // No pooler was given for Hit, so the call logs an error instead of playing.
    particles->PlayParticle(ParticleType::Hit, {0, 0, 0});
    EXPECT_TRUE(logged(engine::LogLevel::Error, "Provided Particle Type Does not Exist !! Safe Return !! "));
}

TEST_F(FeedbackTest, ParticleManagerDesignerErrorsEndWithSafeReturn) {
    // A has no poolers at all, while B lists one but has no container. B is needed because a
    // manager has to get past the pooler check before the missing container matters.
    loadObjects(R"({"name": "A", "components": [{"type": "ParticleManager"}]},
            {"name": "B", "components": [{"type": "ParticleManager", "popupPoolers": [{"type": "ParticleDataHolder"}]}]})");
    EXPECT_TRUE(logged(engine::LogLevel::Error, "Pooler Data Not Assigned !! Safe Return !! "));
    EXPECT_TRUE(logged(engine::LogLevel::Error, "Container Not Assigned !! Safe Return !! "));
}

} // namespace
