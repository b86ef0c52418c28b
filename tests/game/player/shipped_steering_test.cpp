#include "platform/ui.h"
#include "tests/support/shipped_level.h"

#include <algorithm>
#include <cmath>

namespace {

// Steering on the level scene as it ships, timed in frames of 1/60 s: how quickly a drag moves
// the spider across its lane.
class ShippedSteeringTest : public ShippedLevelTest {
protected:
    void SetUp() override {
        ShippedLevelTest::SetUp();
        engine_->find("Canvas/HomePanel/PlayButton")->getComponent<engine::Button>()->click();
        frames(30);
        spider_ = engine_->find("Follower/Spider");
        ASSERT_NE(spider_, nullptr);
    }
    float offset() const { return spider_->transform().localPosition().x; }
    // Seconds from the touch until the spider has moved by distance, the finger dragged by
    // fraction of the screen width over dragSeconds and then held; -1 if not within 2 s.
    double secondsToMove(float fraction, double dragSeconds, float distance) {
        const float from = 270, y = 1300, width = 1080;
        const float start = offset();
        engine_->input().queuePointerDown({from, y});
        frames(1);
        const int dragFrames = static_cast<int>(std::lround(dragSeconds * 60));
        for (int frame = 1; frame <= 120; ++frame) {
            const float done = std::min(1.0f, static_cast<float>(frame) / static_cast<float>(dragFrames));
            engine_->input().queuePointerMove({from + fraction * width * done, y});
            frames(1);
            if (std::abs(offset() - start) >= distance - 1e-3f) return frame / 60.0;
        }
        return -1;
    }
    engine::GameObject* spider_ = nullptr;
};

// The lane is 7 units wide (3.5 each side of the track's middle): a drag across half the screen,
// made in a tenth of a second, takes the spider from one edge to the other in about 0.3 s.
TEST_F(ShippedSteeringTest, AHalfScreenDragCrossesTheLaneInAboutAThirdOfASecond) {
    spider_->transform().setLocalPosition({-3.5f, spider_->transform().localPosition().y, 0});
    const double seconds = secondsToMove(0.5f, 0.1, 7.0f);
    EXPECT_GT(seconds, 0.25);
    EXPECT_LT(seconds, 0.36);
    EXPECT_FLOAT_EQ(offset(), 3.5f) << "and stops at the edge";
}

// A small drag still steers finely: a twentieth of the screen moves the spider about a lane's
// seventh (one unit) in well over a third of a second, so a creature can be lined up.
TEST_F(ShippedSteeringTest, ASmallDragSteersFinely) {
    const double seconds = secondsToMove(0.05f, 0.05, 1.0f);
    EXPECT_GT(seconds, 0.3);
    EXPECT_LT(seconds, 0.6);
}

} // namespace
