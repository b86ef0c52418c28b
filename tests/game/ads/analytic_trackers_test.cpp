/*
 * Loads an AnalyticTrackers component twice, with the analytics service available and then not,
 * and checks collection, the app pointer, the error log and the recorded events after 120 frames.
 */
#include "game/ads/analytic_trackers.h"
#include "tests/support/engine_fixture.h"

using namespace game;

namespace {

class AnalyticTrackersTest : public EngineTest {};

TEST_F(AnalyticTrackersTest, AnAvailableClientCollectsAndAnUnavailableOneIsReportedOnce) {
    for (const bool available : {true, false}) {
        engine_.reset();
        engine::Log::startCapture();
        loadObjects(R"({"name": "Analytics", "components": [{"type": "AnalyticTrackers"}]})");
        // Set before the first frame runs, and again in each pass because the engine was reset.
        engine().service<engine::Analytics>().setAvailable(available);
        frames(120);
        AnalyticTrackers* trackers = AnalyticTrackers::Instance().get();
        ASSERT_TRUE(trackers);
        EXPECT_EQ(engine::analytics().collectionEnabled(), available);
        EXPECT_EQ(trackers->app != nullptr, available);
        const bool reported =
            logged(engine::LogLevel::Error, "Could not resolve all Firebase dependencies: UnavailableDisabled");
        EXPECT_EQ(reported, !available);
        EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), available ? 0 : 1);
        trackers->SendAnalytics("level_start");
        ASSERT_FALSE(engine::analytics().events().empty());
        EXPECT_EQ(engine::analytics().events().back().name, "level_start");
        // With the service unavailable, level_start is itself the first event: it is still
        // recorded although collection is off and no session_start came before.
        EXPECT_EQ(engine::analytics().events().front().name, available ? "session_start" : "level_start");
    }
}

} // namespace
