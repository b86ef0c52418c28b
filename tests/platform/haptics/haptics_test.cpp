/*
 * Checks that haptic pulses reach the current device and that trouble with a device never reaches
 * the game. The default device in these tests records its pulses with preset, frame and time, and
 * the tests read that record back. Switching haptics off drops pulses instead of saving them up,
 * and a missing or throwing device costs at most a warning.
 */
#include "platform/haptics.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {

class HapticsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Called only for its effect: an engine has to exist before a test turns to haptics().
        engine();
    }
};

TEST_F(HapticsTest, PulsesAreRecordedInOrderWithTheirFrame) {
    frames(3);
    haptics().play(HapticPreset::HeavyImpact);
    haptics().play(HapticPreset::Selection);
    const auto& pulses = haptics().recorder()->pulses();
    // Stops the test here when pulses are missing, since the lines below index into the list.
    ASSERT_EQ(pulses.size(), 2u);
    EXPECT_EQ(pulses[0].preset, HapticPreset::HeavyImpact);
    EXPECT_EQ(pulses[1].preset, HapticPreset::Selection);
    EXPECT_EQ(pulses[0].frame, 3u);
    EXPECT_DOUBLE_EQ(pulses[0].time, engine().time().unscaledTime);
}

// A headless run of any length keeps a window of the latest pulses, not every one since start.
TEST_F(HapticsTest, TheRecorderKeepsABoundedWindowOfTheLatestPulses) {
    // The last pass has i = 9999, which is odd, so the pulse before the final Success is a
    // Selection.
    for (int i = 0; i < 10000; ++i) haptics().play(i % 2 ? HapticPreset::Selection : HapticPreset::HeavyImpact);
    haptics().play(HapticPreset::Success);
    const auto& pulses = haptics().recorder()->pulses();
    EXPECT_GE(pulses.size(), RecordingHapticsDevice::kWindow);
    // Up to twice the window is allowed, so the recorder may drop old pulses in batches rather
    // than one at a time.
    EXPECT_LE(pulses.size(), 2 * RecordingHapticsDevice::kWindow);
    EXPECT_EQ(pulses.back().preset, HapticPreset::Success);
    EXPECT_EQ(pulses[pulses.size() - 2].preset, HapticPreset::Selection);
}

TEST_F(HapticsTest, SwitchedOffNothingIsGivenUntilSwitchedOn) {
    haptics().setEnabled(false);
    haptics().play(HapticPreset::HeavyImpact);
    EXPECT_TRUE(haptics().recorder()->pulses().empty());
    haptics().setEnabled(true);
    haptics().play(HapticPreset::Success);
    // Exactly one: the pulse asked for while switched off is not made up for later.
    ASSERT_EQ(haptics().recorder()->pulses().size(), 1u);
    EXPECT_EQ(haptics().recorder()->pulses()[0].preset, HapticPreset::Success);
}

class BrokenRumble final : public HapticsDevice {
public:
    void pulse(HapticPreset) override { throw std::runtime_error("no rumble motor"); }
};

TEST_F(HapticsTest, NoDeviceOrAFailingOneNeverStopsPlay) {
    haptics().setDevice(nullptr);
    EXPECT_NO_THROW(haptics().play(HapticPreset::HeavyImpact));
    // The recorder belongs to the recording device, so it is null once that device is taken away.
    EXPECT_EQ(haptics().recorder(), nullptr);
    haptics().setDevice(std::make_unique<BrokenRumble>());
    EXPECT_NO_THROW(haptics().play(HapticPreset::HeavyImpact));
    // The text after the last colon is the exception's own message.
    EXPECT_TRUE(logged(LogLevel::Warning, "Haptics: the device failed to give a pulse: no rumble motor"));
    EXPECT_EQ(Log::count(LogLevel::Error), 0);
}

} // namespace
