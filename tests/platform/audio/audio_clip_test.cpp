/*
 * Feeds WAV files built in memory to the clip loader and checks the decoded samples or the exact
 * error line. A helper writes the bytes to one fixed asset path, loads them and hands back the
 * message, so good and bad files go through the same steps. Because the path stays the same, table
 * cases clear the resource cache before each load. The remaining tests follow a bad clip through a
 * scene load, and load each real sound of the game with an engine of their own.
 */
#include "platform/audio.h"
#include "platform/content.h"
#include "tests/platform/audio/wav_bytes.h"
#include "tests/support/engine_fixture.h"

#include <filesystem>

using namespace engine;

namespace {

class AudioClipTest : public EngineTest {
protected:
    // Loads sounds/clip.wav written with the given bytes; returns the error line, or "" when it loaded.
    std::string loadError(const std::string& bytes, std::shared_ptr<AudioClip>* out = nullptr) {
        // The file is written with its extension but loaded without it, and clip->path() keeps the
        // short form.
        assets.write("sounds/clip.wav", bytes);
        try {
            auto clip = resources().load<AudioClip>("sounds/clip");
            if (out) *out = clip;
        } catch (const ContentError& e) {
            return e.what();
        }
        return "";
    }
    std::string file() const { return assets.str() + "/sounds/clip.wav: "; }
};

TEST_F(AudioClipTest, SixteenBitPcmIsReadWithItsLength) {
    struct Case {
        const char* what;
        WavBytes wav;
        int channels;
        double length;
    };
    // An unchanged WavBytes is mono, 16-bit and half a second long; each variant below changes
    // just what its case needs. Stereo has 11025 frames at 44100 Hz, which is 0.25 s.
    WavBytes stereo;
    stereo.channels = 2;
    stereo.sampleRate = 44100;
    stereo.frames = 11025;
    WavBytes extensible;
    extensible.extensible = true;
    WavBytes withList;
    // The chunk is 8 header bytes, 3 of content and 1 of padding. Were the padding not skipped,
    // the next chunk would be read one byte too early.
    withList.extraChunk = std::string("LIST\x03\0\0\0abc\0", 12); // odd size, padded
    const std::vector<Case> cases = {
        {"mono", WavBytes{}, 1, 0.5},
        {"stereo", stereo, 2, 0.25},
        {"extensible header", extensible, 1, 0.5},
        {"unknown chunk skipped", withList, 1, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resources().clear();
        std::shared_ptr<AudioClip> clip;
        ASSERT_EQ(loadError(c.wav.str(), &clip), "");
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_DOUBLE_EQ(clip->length(), c.length);
        // Samples are counted per channel: 11025 stereo frames hold 22050 of them.
        EXPECT_EQ(clip->samples().size(), c.wav.frames * c.channels);
        EXPECT_EQ(clip->path(), "sounds/clip");
    }
}

TEST_F(AudioClipTest, SamplesAreReadLittleEndianAndInterleaved) {
    std::string data = "data";
    // 8 bytes are four 16-bit samples, which make two stereo frames.
    WavBytes::put32(data, 8);
    for (std::uint32_t v : {0x0001u, 0xFFFFu, 0x7FFFu, 0x8000u}) WavBytes::put16(data, v);
    WavBytes stereo;
    stereo.channels = 2;
    std::shared_ptr<AudioClip> clip;
    ASSERT_EQ(loadError(WavBytes::riff(stereo.fmtChunk() + data), &clip), "");
    // 0xFFFF reads as -1 and 0x8000 as -32768, so the values are signed. Left and right stay side
    // by side: (1, -1), then (32767, -32768).
    EXPECT_EQ(clip->samples(), (std::vector<std::int16_t>{1, -1, 32767, -32768}));
    EXPECT_EQ(clip->frameCount(), 2u);
}

TEST_F(AudioClipTest, AnythingButSixteenBitPcmIsRefusedWithOneLineNamingTheFile) {
    WavBytes floats;
    floats.format = 3;
    floats.bits = 32;
    WavBytes eightBit;
    eightBit.bits = 8;
    WavBytes surround;
    surround.channels = 6;
    WavBytes noRate;
    noRate.sampleRate = 0;
    std::string truncated = WavBytes{}.str();
    // Cuts the end off the samples while the chunk still claims 8000 bytes, so 7900 are left.
    truncated.resize(truncated.size() - 100);
    std::string halfFrame = "data";
    WavBytes::put32(halfFrame, 3);
    halfFrame += "abc";
    // The padding byte that an odd size calls for, so that 3 bytes not filling 2-byte frames is
    // the only problem.
    halfFrame += '\0';
    // A data chunk with no fmt before it, so the reader cannot know what its 2 bytes mean.
    std::string noFmt = "data";
    WavBytes::put32(noFmt, 2);
    noFmt += "ab";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "not a WAV file: no RIFF/WAVE header"},
        {std::string("RIFF\x04\0\0\0AVI ", 12), "not a WAV file: no RIFF/WAVE header"},
        {floats.str(), "unsupported WAV file: format 3 is not PCM"},
        {eightBit.str(), "unsupported WAV file: 8-bit samples, only 16-bit is read"},
        {surround.str(), "unsupported WAV file: 6 channels, only mono and stereo are read"},
        {noRate.str(), "broken WAV file: a sample rate of 0 Hz"},
        {truncated, "broken WAV file: a chunk of 8000 bytes runs past the end (7900 left)"},
        {WavBytes::riff(WavBytes{}.fmtChunk() + halfFrame), "broken WAV file: 3 data bytes are not whole frames"},
        {WavBytes::riff(WavBytes{}.fmtChunk()), "broken WAV file: no data chunk"},
        {WavBytes::riff(noFmt), "broken WAV file: the data chunk comes before fmt"},
        {WavBytes::riff(""), "broken WAV file: no fmt chunk"},
    };
    for (const auto& [bytes, problem] : cases) {
        SCOPED_TRACE(problem);
        resources().clear();
        EXPECT_EQ(loadError(bytes), file() + problem);
    }
}

TEST_F(AudioClipTest, ABadClipStopsTheSceneLoadNamingTheFileAndField) {
    // These 4 bytes stop before the WAVE mark, so the header check refuses the file.
    assets.write("sounds/broken.wav", "RIFF");
    assets.write("scenes/main.json", R"({"objects": [{"name": "Speaker",
      "components": [{"type": "AudioSource", "clip": "sounds/broken"}]}]})");
    try {
        loadSceneFile("scenes/main", "Main", 0);
        FAIL() << "the scene loaded";
    } catch (const ContentError& e) {
        // Loaded through a scene, the same problem also names the object, component and field that
        // asked for the clip.
        EXPECT_EQ(std::string(e.what()), assets.str() + "/sounds/broken.wav: object \"Speaker\" component "
                                                        "\"AudioSource\" field \"clip\": not a WAV file: no "
                                                        "RIFF/WAVE header");
    }
    // The failed load must not leave the half-built object behind.
    EXPECT_EQ(engine().find("Speaker"), nullptr);
    // A file that does not exist is reported with the same exception type.
    EXPECT_THROW(resources().load<AudioClip>("sounds/absent"), ContentError);
}

} // namespace

namespace {

TEST(GameSoundsTest, EveryClipOfTheGameLoads) {
    // The sink is shared by the whole process, so it is emptied for this test and set back at the
    // end.
    engine::Log::setSink({});
    engine::EngineSettings settings;
    settings.assetsDir = std::string(SPIDER_SOURCE_DIR) + "/assets";
    // The engine has to exist first, since engine::assets() below loads from its assets directory.
    engine::Engine e(settings);
    int clips = 0;
    for (const auto& entry : std::filesystem::directory_iterator(settings.assetsDir + "/sounds")) {
        if (entry.path().extension() != ".wav") continue;
        SCOPED_TRACE(entry.path().string());
        // The stem drops .wav, as clips are asked for without an extension.
        auto clip = engine::assets().load<engine::AudioClip>("sounds/" + entry.path().stem().string());
        EXPECT_GT(clip->length(), 0.0);
        ++clips;
    }
    // With no WAV file found, the loop would check nothing and the test would still pass.
    EXPECT_GT(clips, 0);
    engine::Log::setSink(&engine::Log::printToStdout);
}

} // namespace
