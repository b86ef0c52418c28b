// Allocations of the paths that run in steady play, counted by a replaced operator new (so this
// file is a program of its own): a change of form takes a form built at load, and the headless
// recorders keep requests without allocating.
#include "bench/support/allocation_counter.h"
#include "game/player/spider_upgrade_manager.h"
#include "platform/audio.h"
#include "platform/haptics.h"
#include "tests/support/careful_player.h"

#include <gtest/gtest.h>

#include <string>

namespace {

engine::EngineSettings shipped() {
    engine::EngineSettings settings;
    settings.assetsDir = std::string(SPIDER_SOURCE_DIR) + "/assets";
    return settings;
}

// A change of form made while the level's forms wait costs the new form's own first binding of
// its animator and nothing more; with them used up it instantiates a template, which costs
// hundreds. The bound sits far from both, so a machine or build cannot move a count across it.
TEST(SteadyAllocations, ChangeOfFormTakesAFormBuiltAtLoad) {
    engine::Log::setSink({});
    engine::Engine engine(shipped());
    CarefulPlayer::load(engine, 3);
    game::SpiderHandler& spider = *engine.find("Spider")->getComponent<game::SpiderHandler>();
    game::SpiderUpgradeManager& forms = *game::SpiderUpgradeManager::Instance();
    const game::SpiderLevel start = spider.currentSpiderLevel;
    const auto next = static_cast<game::SpiderLevel>(static_cast<int>(start) + 1);
    constexpr long kBound = 40;
    for (std::size_t round = 0; round <= game::SpiderUpgradeManager::kFormsAhead; ++round) {
        const bool waiting = forms.FormsAhead(next) > 0;
        const long before = bench::allocations.load();
        spider.UpdateCharacter(next);
        const long made = bench::allocations.load() - before;
        EXPECT_EQ(spider.currentInsect->name(), forms.profilesDictionary.at(next)->name()) << "round " << round;
        engine.step(CarefulPlayer::kFrame);
        if (waiting) EXPECT_LT(made, kBound) << "round " << round;
        else EXPECT_GT(made, kBound) << "round " << round << ": the forms were used up, so one is built";
        spider.UpdateCharacter(start);
        engine.step(CarefulPlayer::kFrame);
    }
    EXPECT_EQ(forms.FormsAhead(next), 0u);
    engine::Log::setSink(&engine::Log::printToStdout);
}

// Past the first request of each name, a request or pulse allocates nothing, window rolls included.
TEST(SteadyAllocations, RecordersKeepRequestsWithoutAllocating) {
    engine::Engine engine(shipped());
    engine::RecordingAudioDevice audio;
    engine::RecordingHapticsDevice haptics;
    engine::AudioVoice voice;
    // A name past any short-string buffer, so a copy per request would allocate.
    voice.source = engine::createObject("TheSpidersOwnEffectChannel")->addComponent<engine::AudioSource>();
    voice.oneShot = true;
    audio.start(voice);
    haptics.pulse(engine::HapticPreset::LightImpact);
    const long before = bench::allocations.load();
    for (std::size_t i = 0; i < 3 * engine::RecordingAudioDevice::kWindow; ++i) {
        audio.start(voice);
        haptics.pulse(engine::HapticPreset::LightImpact);
    }
    EXPECT_EQ(bench::allocations.load() - before, 0);
    EXPECT_LE(audio.requests().size(), 2 * engine::RecordingAudioDevice::kWindow);
    EXPECT_EQ(audio.requests().back().source, "TheSpidersOwnEffectChannel");
}

} // namespace
