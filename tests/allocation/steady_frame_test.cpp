// Allocations of the paths that run in steady play, counted by a replaced operator new (so this
// file is a program of its own): steady play on a shipped level, a change of form (which takes a
// form built at load), and the headless recorders.
#include "bench/support/allocation_counter.h"
#include "game/player/spider_upgrade_manager.h"
#include "platform/audio.h"
#include "platform/haptics.h"
#include "tests/support/careful_player.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The careful player on shipped level 2, loaded and taken over; the log is quiet meanwhile.
class SteadyAllocations : public ::testing::Test {
protected:
    static engine::EngineSettings shipped() {
        engine::Log::setSink({});
        engine::EngineSettings settings;
        settings.assetsDir = std::string(SPIDER_SOURCE_DIR) + "/assets";
        return settings;
    }
    static engine::Engine& loaded(engine::Engine& engine) {
        CarefulPlayer::load(engine, 2);
        return engine;
    }
    void TearDown() override { engine::Log::setSink(&engine::Log::printToStdout); }
    game::SpiderHandler& spider() { return *engine_.find("Spider")->getComponent<game::SpiderHandler>(); }

    engine::Engine engine_{shipped()};
    CarefulPlayer player_{loaded(engine_)};
    CarefulPlayer::Run run_;
};

// A change of form made while the level's forms wait allocates nothing, its first frame included;
// with them used up it instantiates a template, which costs hundreds.
TEST_F(SteadyAllocations, ChangeOfFormTakesAFormBuiltAtLoad) {
    player_.playFor(run_, 3.0, false); // the creatures out of sight have gone to sleep
    game::SpiderHandler& spider = this->spider();
    game::SpiderUpgradeManager& forms = *game::SpiderUpgradeManager::Instance();
    const game::SpiderLevel start = spider.currentSpiderLevel;
    const auto next = static_cast<game::SpiderLevel>(static_cast<int>(start) + 1);
    for (std::size_t round = 0; round <= game::SpiderUpgradeManager::kFormsAhead; ++round) {
        const bool waiting = forms.FormsAhead(next) > 0;
        const long before = bench::allocations.load();
        spider.UpdateCharacter(next);
        EXPECT_EQ(spider.currentInsect->name(), forms.profilesDictionary.at(next)->name()) << "round " << round;
        engine_.step(CarefulPlayer::kFrame);
        const long made = bench::allocations.load() - before;
        if (waiting) EXPECT_EQ(made, 0) << "round " << round;
        else EXPECT_GT(made, 100) << "round " << round << ": the forms were used up, so one is built";
        spider.UpdateCharacter(start);
        engine_.step(CarefulPlayer::kFrame);
    }
    EXPECT_EQ(forms.FormsAhead(next), 0u);
}

// A request or pulse allocates nothing, a name's first hearing and window rolls included.
TEST_F(SteadyAllocations, RecordersKeepRequestsWithoutAllocating) {
    engine::RecordingAudioDevice audio;
    engine::RecordingHapticsDevice haptics;
    engine::AudioVoice voice;
    // A name past any short-string buffer, so a copy per request would allocate.
    voice.source = engine::createObject("TheSpidersOwnEffectChannel")->addComponent<engine::AudioSource>();
    voice.oneShot = true;
    const long before = bench::allocations.load();
    for (std::size_t i = 0; i < 3 * engine::RecordingAudioDevice::kWindow; ++i) {
        audio.start(voice);
        haptics.pulse(engine::HapticPreset::LightImpact);
    }
    EXPECT_EQ(bench::allocations.load() - before, 0);
    EXPECT_LE(audio.requests().size(), 2 * engine::RecordingAudioDevice::kWindow);
    EXPECT_EQ(audio.requests().back().source, "TheSpidersOwnEffectChannel");
}

// The careful player on a shipped level, counted from well after load and first frame (by then
// the physics and interface lists have met their largest), through eating and a change of form.
TEST_F(SteadyAllocations, SteadyPlayAllocatesNothing) {
    player_.playFor(run_, 10.0, false);
    const game::SpiderHandler& spider = this->spider();
    const engine::GameObject* formBefore = spider.currentInsect.get();
    const long before = bench::allocations.load();
    player_.playFor(run_, 20.0, false);
    const long made = bench::allocations.load() - before;
    EXPECT_EQ(made, 0);
    // The stretch holds what it is meant to: play going on, and the spider in a new form.
    EXPECT_EQ(run_.end, game::GameState::Gameplay);
    EXPECT_NE(spider.currentInsect.get(), formBefore);
}

} // namespace
