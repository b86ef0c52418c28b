// The game's clips as the sound synthesiser writes them: the committed files are its output, all
// equally loud, and the music loops without a gap.
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string shipped = std::string(SPIDER_SOURCE_DIR) + "/assets/sounds";

std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The samples of a mono 16-bit file as the synthesiser writes it (a 44-byte header), in -1..1.
std::vector<double> samplesOf(const std::filesystem::path& file) {
    const std::string bytes = bytesOf(file);
    std::vector<double> samples;
    for (std::size_t at = 44; at + 1 < bytes.size(); at += 2) {
        const auto low = static_cast<std::uint8_t>(bytes[at]), high = static_cast<std::uint8_t>(bytes[at + 1]);
        samples.push_back(static_cast<std::int16_t>(low | (high << 8)) / 32768.0);
    }
    return samples;
}

double rmsDb(const std::vector<double>& samples, std::size_t first, std::size_t count) {
    double sum = 0;
    for (std::size_t i = 0; i < count; ++i)
        sum += samples[(first + i) % samples.size()] * samples[(first + i) % samples.size()];
    return 10.0 * std::log10(std::max(sum / static_cast<double>(count), 1e-20));
}

std::vector<std::filesystem::path> clips() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(shipped))
        if (entry.path().extension() == ".wav") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(SoundSynthTest, TheShippedClipsAreWhatTheSynthesiserWrites) {
    const TempDir dir;
    const ProgramRun run = runCommand(std::string(SPIDER_BINARY_DIR) + "/tools/sound_synth " + dir.str());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::filesystem::path> files = clips();
    ASSERT_EQ(files.size(), 22u);
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        EXPECT_TRUE(bytesOf(file) == bytesOf(dir.path() / file.filename())) << "run tools/sound_synth again";
    }
}

// One loudness for every clip (the RMS level sox reports), and no clipped sample.
TEST(SoundSynthTest, EveryClipIsEquallyLoudAndUnclipped) {
    for (const auto& file : clips()) {
        SCOPED_TRACE(file.filename().string());
        const std::vector<double> samples = samplesOf(file);
        ASSERT_FALSE(samples.empty());
        EXPECT_NEAR(rmsDb(samples, 0, samples.size()), -18.0, 0.5);
        double peak = 0;
        for (double s : samples) peak = std::max(peak, std::abs(s));
        EXPECT_LT(peak, 0.95);
    }
}

// Played round and round, no tenth of a second of the music (those across the loop point
// included) falls more than 12 dB below its level: no drop-out, no silent seam.
TEST(SoundSynthTest, TheMusicLoopsForThirtySecondsWithoutAGap) {
    const std::vector<double> music = samplesOf(shipped + "/Music.wav");
    const std::size_t rate = 22050, window = rate / 10;
    EXPECT_GE(music.size(), 30 * rate);
    ASSERT_GT(music.size(), window);
    const double level = rmsDb(music, 0, music.size());
    double quietest = 0;
    for (std::size_t first = 0; first < music.size(); first += window / 4)
        quietest = std::min(quietest, rmsDb(music, first, window) - level);
    EXPECT_GT(quietest, -12.0);
    // The last sample runs on into the first as smoothly as neighbouring samples do.
    double largestStep = 0;
    for (std::size_t i = 1; i < music.size(); ++i)
        largestStep = std::max(largestStep, std::abs(music[i] - music[i - 1]));
    EXPECT_LE(std::abs(music.front() - music.back()), largestStep);
}

} // namespace
