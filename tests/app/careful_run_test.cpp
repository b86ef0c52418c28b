#include "game/finish/end_point_collectable.h"
#include "tests/support/careful_player.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The real level scene and its committed levels, played through by a careful player.
class CarefulRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setSink({});
        engine::Log::startCapture();
    }
    // A fresh engine (and fresh progress) on the real resources folder.
    engine::Engine& freshEngine() {
        engine_.reset();
        engine::EngineSettings settings;
        settings.assetsDir = std::string(SPIDER_SOURCE_DIR) + "/assets";
        engine_ = std::make_unique<engine::Engine>(settings);
        return *engine_;
    }
    void TearDown() override {
        engine_.reset();
        engine::Log::stopCapture();
        engine::Log::setSink(&engine::Log::printToStdout);
    }
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(CarefulRunTest, ACarefulRunEatsIntoTheEndAreaAndCompletesTheLevel) {
    // The first level, the first with booster pickups, and the first with hazards.
    for (int level : {0, 1, 2}) {
        SCOPED_TRACE("level " + std::to_string(level));
        engine::Engine& engine = freshEngine();
        const CarefulPlayer::Run run = CarefulPlayer::play(engine, level);
        for (int i = 0; i < 60; ++i) engine.step(CarefulPlayer::kFrame); // the last bite's hop lands
        EXPECT_EQ(run.end, game::GameState::Complete) << "after " << run.seconds << " s";
        EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0);
        // The end area's line stands square on the track, so the centred spider meets it from the
        // first creature on and eats what it has outgrown.
        const engine::GameObject* area = engine.find("EndPoint");
        ASSERT_NE(area, nullptr);
        int eaten = 0, touched = 0;
        for (const auto* c : area->getComponentsInChildren<game::EndPointCollectable>(true)) {
            touched += c->canHit;
            eaten += c->canHit && !c->gameObject().activeSelf();
        }
        EXPECT_GE(eaten, 1);
        EXPECT_LE(touched - eaten, 1) << "only the first creature too strong is passed uneaten: it ends the run";
        EXPECT_GT(engine.prefs().getInt("Level"), level) << "the completed level moves the saved level on";
    }
}

} // namespace
