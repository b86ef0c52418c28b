// The mixer device heard through SDL's disk output, which writes what would reach the speakers
// to a file in real time: one-shots mix and end, looping voices repeat until stopped, pause
// holds, pitch shortens, volume scales.
#include "platform/audio/audio_clip.h"
#include "sdl_mixer_audio_device.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

using namespace engine;

namespace {

// A clip holding one value for `seconds`: its level is easy to find in the mixed output.
std::shared_ptr<AudioClip> level(std::int16_t value, double seconds, int rate = 22050, int channels = 1) {
    const auto frames = static_cast<std::size_t>(seconds * rate);
    return std::make_shared<AudioClip>(channels, rate,
                                       std::vector<std::int16_t>(frames * static_cast<std::size_t>(channels), value));
}

void wait(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

class MixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        output = (dir.path() / "heard.raw").string();
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
        std::string error;
        device = SdlMixerAudioDevice::open(error);
        if (!device) GTEST_SKIP() << "no disk sound output: " << error;
        int rate = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&rate, &format, &channels);
        ASSERT_EQ(format, AUDIO_S16SYS);
        ASSERT_EQ(channels, 2);
        frameRate = rate;
    }
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }
    AudioVoice voice(VoiceId id, std::shared_ptr<AudioClip> clip, float volume = 1.0f, bool loop = false,
                     float pitch = 1.0f) {
        AudioVoice v;
        v.id = id;
        v.clip = std::move(clip);
        v.volume = volume;
        v.loop = loop;
        v.pitch = pitch;
        return v;
    }
    // Closes the output and returns the left channel of everything it played.
    std::vector<std::int16_t> heard() {
        device.reset();
        std::ifstream in(output, std::ios::binary);
        std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::vector<std::int16_t> left;
        for (std::size_t i = 0; i + 3 < bytes.size(); i += 4) {
            std::int16_t sample;
            std::memcpy(&sample, &bytes[i], 2);
            left.push_back(sample);
        }
        return left;
    }
    // Seconds of output within 2% of a level.
    double secondsAt(const std::vector<std::int16_t>& samples, int value) const {
        long n = 0;
        for (std::int16_t s : samples) n += std::abs(s - value) <= std::abs(value) / 50;
        return static_cast<double>(n) / frameRate;
    }
    TempDir dir;
    std::string output;
    std::unique_ptr<SdlMixerAudioDevice> device;
    int frameRate = 44100;
};

TEST_F(MixerTest, OneShotsOverlapMixedAndEndByThemselves) {
    const auto before = std::chrono::steady_clock::now();
    device->start(voice(1, level(3000, 0.2)));
    device->start(voice(2, level(2000, 0.2, 44100, 2)));
    // A loaded machine may pause this thread between the two starts, and the output thread may mix
    // a buffer or two in between; the first clip then plays alone for that long, which says nothing
    // about the mixing. Two clips played one after the other would be heard alone for 0.4 s.
    const double slack = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count() + 0.03;
    EXPECT_EQ(device->playingCount(), 2);
    wait(0.6);
    for (int i = 0; i < 40 && device->playingCount() > 0; ++i) wait(0.05); // a starved output thread
    EXPECT_EQ(device->playingCount(), 0) << "both ended with their clips";
    std::vector<std::int16_t> samples = heard();
    EXPECT_NEAR(secondsAt(samples, 5000), 0.2, 0.03 + slack) << "heard together, summed, for the clips' length";
    EXPECT_LT(secondsAt(samples, 3000) + secondsAt(samples, 2000), 0.03 + 2 * slack);
}

TEST_F(MixerTest, ALoopingVoiceRepeatsAtItsVolumeUntilStoppedAndPauseHoldsIt) {
    device->start(voice(7, level(4000, 0.05), 0.5f, true));
    wait(0.4);
    EXPECT_EQ(device->playingCount(), 1) << "still playing after eight of its lengths";
    device->setPaused(voice(7, nullptr), true);
    EXPECT_EQ(device->playingCount(), 0);
    device->setPaused(voice(7, nullptr), false);
    device->update(voice(7, nullptr, 0.25f, true));
    wait(0.2);
    device->stop(voice(7, nullptr));
    EXPECT_EQ(device->playingCount(), 0);
    wait(0.2);
    std::vector<std::int16_t> samples = heard();
    EXPECT_GT(secondsAt(samples, 2000), 0.3) << "at half volume for many lengths of the clip";
    EXPECT_GT(secondsAt(samples, 1000), 0.12) << "at a quarter once the volume changed";
    ASSERT_GT(samples.size(), 4410u);
    for (std::size_t i = samples.size() - 4410; i < samples.size(); ++i)
        ASSERT_EQ(samples[i], 0) << "silent once stopped";
}

TEST_F(MixerTest, PitchTwoPlaysInHalfTheTimeAndAStopAfterTheEndHaltsNothingElse) {
    device->start(voice(1, level(3000, 0.3), 1.0f, false, 2.0f));
    wait(0.5);
    device->start(voice(2, level(1500, 0.3)));
    device->stop(voice(1, nullptr)); // long over: its channel now plays voice 2
    EXPECT_EQ(device->playingCount(), 1);
    wait(0.5);
    std::vector<std::int16_t> samples = heard();
    EXPECT_NEAR(secondsAt(samples, 3000), 0.15, 0.03);
    EXPECT_NEAR(secondsAt(samples, 1500), 0.3, 0.03);
}

} // namespace
