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

// A change of form made while the level's forms wait allocates nothing, its first frame included;
// with them used up it instantiates a template, which costs hundreds.
TEST(SteadyAllocations, ChangeOfFormTakesAFormBuiltAtLoad) {
    engine::Log::setSink({});
    engine::Engine engine(shipped());
    CarefulPlayer::load(engine, 3);
    CarefulPlayer player(engine);
    CarefulPlayer::Run settling;
    player.playFor(settling, 3.0, false); // the creatures out of sight have gone to sleep
    game::SpiderHandler& spider = *engine.find("Spider")->getComponent<game::SpiderHandler>();
    game::SpiderUpgradeManager& forms = *game::SpiderUpgradeManager::Instance();
    const game::SpiderLevel start = spider.currentSpiderLevel;
    const auto next = static_cast<game::SpiderLevel>(static_cast<int>(start) + 1);
    for (std::size_t round = 0; round <= game::SpiderUpgradeManager::kFormsAhead; ++round) {
        const bool waiting = forms.FormsAhead(next) > 0;
        const long before = bench::allocations.load();
        spider.UpdateCharacter(next);
        EXPECT_EQ(spider.currentInsect->name(), forms.profilesDictionary.at(next)->name()) << "round " << round;
        engine.step(CarefulPlayer::kFrame);
        const long made = bench::allocations.load() - before;
        if (waiting) EXPECT_EQ(made, 0) << "round " << round;
        else EXPECT_GT(made, 100) << "round " << round << ": the forms were used up, so one is built";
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
