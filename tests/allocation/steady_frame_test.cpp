// Allocations of the paths that run in steady play, counted by a replaced operator new (so this
// file is a program of its own): steady play on shipped levels, a change of form (which takes a
// form built at load), routines, a save, a sleeper's watch and the headless recorders.
#include "bench/support/allocation_counter.h"
#include "game/player/spider_upgrade_manager.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/haptics.h"
#include "platform/ui.h"
#include "tests/support/careful_player.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
// with them used up it instantiates a template, which costs dozens (one per object, component and
// reference at least).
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
        else EXPECT_GT(made, 30) << "round " << round << ": the forms were used up, so one is built";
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

// The careful player on shipped levels, counted from the end of each level's first second to 30 s
// (level 19's careful run fails soon after 21 s: 20 s there). Eating, hurts, jumps, pickups and
// changes of form all fall in these stretches.
TEST(SteadyPlay, AllocatesNothingAfterTheFirstSecond) {
    struct Case {
        int level;
        double seconds; // counted, after the first
    };
    const std::vector<Case> cases = {{2, 29.0}, {3, 29.0}, {4, 29.0}, {5, 29.0}, {10, 29.0}, {19, 20.0}};
    engine::Log::setSink({});
    for (const Case& k : cases) {
        engine::EngineSettings settings;
        settings.assetsDir = std::string(SPIDER_SOURCE_DIR) + "/assets";
        engine::Engine engine(settings);
        CarefulPlayer::load(engine, k.level);
        CarefulPlayer player(engine);
        CarefulPlayer::Run run;
        player.playFor(run, 1.0, false);
        const game::SpiderHandler& spider = *engine.find("Spider")->getComponent<game::SpiderHandler>();
        const engine::GameObject* formBefore = spider.currentInsect.get();
        const long before = bench::allocations.load();
        player.playFor(run, k.seconds, false);
        EXPECT_EQ(bench::allocations.load() - before, 0) << "level " << k.level;
        // The stretch holds what it is meant to: play going on throughout, and the spider in a new form.
        EXPECT_EQ(run.end, game::GameState::Gameplay) << "level " << k.level;
        EXPECT_NE(spider.currentInsect.get(), formBefore) << "level " << k.level;
    }
    engine::Log::setSink(&engine::Log::printToStdout);
}

// A component whose routine waits a frame and a little time.
class Waiting : public engine::Component {
public:
    std::size_t done = 0;
    engine::Routine pause() {
        co_await engine::nextFrame();
        co_await engine::waitSeconds(0.05f);
        ++done;
    }
};

// Routines started and ended in play take their frames from those made ready at start and give
// them back; the owner is named only for an error line, so a long name costs nothing either.
TEST(SteadyRoutines, StartingAndEndingThemAllocatesNothing) {
    engine::Engine engine;
    auto* owner = engine::createObject("AnOwnerNamedPastAnyShortString")->addComponent<Waiting>();
    engine.step(CarefulPlayer::kFrame);
    const long before = bench::allocations.load();
    for (int round = 0; round < 3; ++round) {
        for (std::size_t i = 0; i < engine::RoutineFrames::kSpare; ++i) owner->startRoutine(owner->pause());
        for (int frame = 0; frame < 6; ++frame) engine.step(CarefulPlayer::kFrame);
    }
    EXPECT_EQ(bench::allocations.load() - before, 0);
    EXPECT_EQ(owner->done, 3 * engine::RoutineFrames::kSpare);
}

// A lone save made in play (the steering hint's) goes to the disk with no pending entry, and a
// batch (a run's outcome) reuses the entries of the one before; both are there when the store is
// opened again.
TEST(SteadySaves, SavesInPlayAllocateNothingAndAreKept) {
    TempDir dir;
    const std::string file = (dir.path() / "prefs.db").string();
    const std::string hint = "SteerHintDone", level = "Level", coins = "Coins", best = "BestLevel";
    {
        engine::Prefs prefs(file);
        {
            engine::Prefs::Batch earlier(prefs); // the file, its statements and three entries are made
            prefs.setInt(level, 1);
            prefs.setInt(coins, 10);
            prefs.setInt(best, 1);
        }
        long before = bench::allocations.load();
        EXPECT_TRUE(prefs.setInt(hint, 1));
        EXPECT_EQ(bench::allocations.load() - before, 0) << "a lone save";
        before = bench::allocations.load();
        {
            engine::Prefs::Batch outcome(prefs);
            prefs.setInt(level, 4);
            prefs.setInt(coins, 250);
            prefs.deleteKey(best);
        }
        EXPECT_EQ(bench::allocations.load() - before, 0) << "a batch";
    }
    engine::Prefs reopened(file);
    EXPECT_EQ(reopened.getInt(hint), 1);
    EXPECT_EQ(reopened.getInt(level), 4);
    EXPECT_EQ(reopened.getInt(coins), 250);
    EXPECT_FALSE(reopened.hasKey(best));
}

// Sleepers that made room where they stand at start leave their watches in play without
// allocating, cells of their own and a shared one alike.
TEST(SteadySight, WatchesInRoomMadeAtStartAllocateNothing) {
    engine::Engine engine;
    engine::createObject("Eye")->addComponent<engine::Camera>();
    engine::CameraSight& sight = engine::cameraSight();
    const std::vector<glm::vec3> spots = {{0, 0, 500}, {0, 0, -700}, {300, 0, 300}, {301, 0, 301}, {302, 0, 302}};
    std::vector<Waiting*> sleepers;
    for (const glm::vec3& at : spots) {
        engine::GameObject* o = engine::createObject("Sleeper");
        o->transform().setPosition(at);
        sleepers.push_back(o->addComponent<Waiting>());
        sight.expect(at);
    }
    engine.step(CarefulPlayer::kFrame);
    const long before = bench::allocations.load();
    for (std::size_t i = 0; i < spots.size(); ++i) {
        sleepers[i]->sleep();
        engine::CameraSight::Watch watch;
        watch.position = spots[i];
        watch.farthest = 50.0f;
        sight.wakeWhenSeen(*sleepers[i], watch);
    }
    engine.step(CarefulPlayer::kFrame);
    EXPECT_EQ(bench::allocations.load() - before, 0);
    EXPECT_EQ(sight.watchCount(), spots.size());
}

// A canvas that goes leaves the others' trees their room, each tree keeping its own canvas's lists:
// the layout after it allocates nothing, though a small canvas was sorted before a large one.
TEST(SteadyInterface, ACanvasGoingLeavesTheOthersTheirRoom) {
    engine::Engine engine;
    const auto canvas = [&engine](const char* name, int order, int rects) {
        engine::GameObject* o = engine.createObject(name);
        o->addComponent<engine::Canvas>()->setSortingOrder(order);
        for (int i = 0; i < rects; ++i) {
            engine::GameObject* r = engine.createObject("Rect", &o->transform());
            r->addComponent<engine::RectTransform>()->setSizeDelta({10, 10});
            r->addComponent<engine::Image>();
        }
        return o;
    };
    engine::GameObject* small = canvas("Small", 0, 1);
    canvas("Large", 1, 64);
    engine.step(CarefulPlayer::kFrame);
    engine.step(CarefulPlayer::kFrame);
    const long before = bench::allocations.load();
    small->setActive(false);
    engine.step(CarefulPlayer::kFrame);
    EXPECT_EQ(bench::allocations.load() - before, 0);
    EXPECT_EQ(engine::ui().drawList().size(), 64u);
}

} // namespace
