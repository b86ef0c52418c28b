#include "app/autoplay/autoplay_player.h"
#include "app/autoplay/steering_planner.h"

#include "game/core/game_managers.h"
#include "game/level/food.h"
#include "game/level/spider_enemy.h"
#include "game/player/health_ui_handler.h"
#include "platform/spline.h"
#include "platform/ui.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>

namespace {

// The spider in the middle of a lane from -3.5 to 3.5, carried at 12 and sliding at 6 a second.
SpiderMotion midLane() { return {0.0f, 12.0f, 6.0f, -3.5f, 3.5f}; }

TEST(SteeringPlannerTest, AimsForWhatIsWorthTouchingAndAroundWhatHurts) {
    struct Case {
        const char* what;
        std::vector<TrackThing> things;
        float low, high; // where the chosen target must lie
        float x = 0.0f;  // where the spider is now
    };
    const Case cases[] = {
        {"nothing ahead: keep still", {}, -0.01f, 0.01f},
        {"food to the right", {{20, 2.5f, 1, 1.2f}}, 1.5f, 3.5f},
        {"food to the left", {{20, -3.0f, 1, 1.2f}}, -3.5f, -2.0f},
        {"a strong creature dead ahead", {{15, 0.0f, -2.5f, 1.2f}}, -3.5f, 3.5f},
        {"a wall of two strong creatures leaves the right edge",
         {{15, -2.0f, -2.5f, 1.2f}, {15, 0.4f, -2.5f, 1.2f}},
         1.6f,
         3.5f},
        {"food behind a strong creature is not worth the hit",
         {{10, 2.0f, -2.5f, 1.2f}, {25, 2.0f, 1, 1.2f}},
         -3.5f,
         0.8f},
        {"the nearer of two meals", {{8, -2.0f, 1, 1.2f}, {30, 2.5f, 1, 1.2f}}, -3.0f, -1.0f},
        {"a meal between two strong creatures now, a hurdle over the middle and left later",
         {{5, -2.5f, -2.5f, 1.65f}, {5, 0.0f, 1, 1.65f}, {5, 2.5f, -2.5f, 1.65f}, {25, -1.0f, -12, 3.1f}},
         -0.6f,
         0.6f},
        {"a strong creature level with the spider still hits while it is being passed",
         {{1.1f, 0.0f, -2.5f, 1.56f}, {1.1f, -2.5f, -2.5f, 1.56f}, {20, 0.0f, 1, 1.2f}},
         2.1f,
         3.5f,
         2.25f},
    };
    SteeringPlanner planner;
    for (const Case& c : cases) {
        SpiderMotion m = midLane();
        m.x = c.x;
        const float target = planner.chooseTarget(m, c.things);
        EXPECT_GE(target, c.low) << c.what;
        EXPECT_LE(target, c.high) << c.what;
        for (const TrackThing& t : c.things) {
            if (t.value < 0 && t.ahead < 16) {
                EXPECT_GE(std::abs(target - t.lateral), t.reach + planner.margin) << c.what;
            }
        }
    }
}

TEST(SteeringPlannerTest, OutOfReachInTimeCountsForNothing) {
    SteeringPlanner planner;
    // At the lane's left edge, food at the right edge only 2 units ahead cannot be reached.
    SpiderMotion m = midLane();
    m.x = -3.5f;
    const std::vector<TrackThing> things{{2, 3.5f, 1, 1.2f}};
    EXPECT_EQ(planner.score(m, things, 3.5f), planner.score(m, {}, 3.5f));
}

// The real level scene with badges set on its track, played by the autoplay player.
class AutoplayOnTrackTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setSink({});
        engine::EngineSettings s;
        s.assetsDir = std::string(SPIDER_SOURCE_DIR) + "/assets";
        engine_ = std::make_unique<engine::Engine>(s);
        engine_->loadScene("Level");
        // The first level's own creatures and food go, so only the ones placed here are met.
        for (auto* creature : engine_->findObjectsOfType<game::SpiderEnemy>())
            engine_->destroyImmediate(&creature->gameObject());
        for (auto* food : engine_->findObjectsOfType<game::Food>()) engine_->destroyImmediate(&food->gameObject());
    }
    void TearDown() override {
        engine_.reset();
        engine::Log::setSink(&engine::Log::printToStdout);
    }
    // A creature with a level badge `along` track units from the start, `lateral` to the side.
    void placeCreature(double along, float lateral, bool eatable) {
        const engine::SplineComputer& track =
            *engine_->find("Follower")->getComponent<engine::SplineFollower>()->spline;
        const engine::SplineSample at = track.evaluate(along / track.length());
        engine::GameObject* creature = engine_->createObject("Creature");
        creature->transform().setPosition(at.position + at.right * lateral);
        engine::GameObject* badge = engine_->createObject("Badge", &creature->transform());
        badge->transform().setLocalPosition({0, 1.5f, 0});
        auto* number = badge->addComponent<engine::Text>();
        number->text = eatable ? "01" : "05";
        number->color = eatable ? engine::Color{0, 1, 0, 1} : engine::Color{1, 0, 0, 1};
        badge->addComponent<game::HealthUIHandler>()->levelTextCount = number;
        placed_.push_back({along, lateral, eatable});
    }
    struct Placed {
        double along;
        float lateral;
        bool eatable;
    };
    // Plays one run and returns the spider's sideways offset as it passed each creature;
    // eachFrame runs after every frame.
    std::vector<float> offsetsPassing(const std::function<void()>& eachFrame = {},
                                      std::optional<Skill> skill = std::nullopt) {
        AutoplayPlayer player(1, 3, [&](const std::string& line) { lines_.push_back(line); });
        if (skill) player.setSkill(*skill);
        std::vector<float> offsets(placed_.size(), 99.0f);
        // The run ends at the track's end and the player starts the scene again: these go then.
        const engine::Ref<engine::SplineFollower> follower =
            engine_->find("Follower")->getComponent<engine::SplineFollower>();
        const engine::Ref<engine::GameObject> spider = engine_->find("Spider");
        const double length = follower->spline->length();
        // A run takes about 55 s; the player first looks at the gallery for a few seconds.
        for (int frame = 0; frame < 75 * 60 && !player.finished(); ++frame) {
            player.beforeFrame(*engine_);
            engine_->step(1.0f / 60.0f);
            player.afterFrame(*engine_);
            if (eachFrame) eachFrame();
            if (!spider || !follower) continue;
            const engine::Transform& carrier = follower->transform();
            const double here = follower->percent() * length +
                                glm::dot(spider->transform().position() - carrier.position(), carrier.forward());
            for (std::size_t i = 0; i < placed_.size(); ++i)
                if (offsets[i] == 99.0f && here >= placed_[i].along) offsets[i] = spider->transform().localPosition().x;
        }
        return offsets;
    }
    std::unique_ptr<engine::Engine> engine_;
    std::vector<Placed> placed_;
    std::vector<std::string> lines_;
};

TEST_F(AutoplayOnTrackTest, SteersOntoGreenBadgesAndAroundRedOnes) {
    placeCreature(60, 2.5f, true);
    placeCreature(110, 0.0f, false);
    placeCreature(160, -2.8f, true);
    placeCreature(200, -1.0f, false);
    placeCreature(200, 1.2f, false);
    placeCreature(250, 3.0f, true);
    const std::vector<float> offsets = offsetsPassing();
    for (std::size_t i = 0; i < placed_.size(); ++i) {
        const float apart = std::abs(offsets[i] - placed_[i].lateral);
        if (placed_[i].eatable) {
            EXPECT_LT(apart, 1.0f) << "creature " << i << " at " << placed_[i].lateral;
        } else {
            EXPECT_GT(apart, 1.2f) << "creature " << i << " at " << placed_[i].lateral;
        }
    }
}

TEST_F(AutoplayOnTrackTest, GoesByWhereTheSpiderIsWhenAJumpLeftItBehindItsFollower) {
    // A meal right behind each strong creature: a player who took the follower's place for the
    // spider's would think the creature passed and turn into it.
    for (double along : {90.0, 150.0, 210.0}) {
        placeCreature(along, 0.0f, false);
        placeCreature(along + 4.0, 0.0f, true);
    }
    engine::Ref<engine::GameObject> spider = engine_->find("Spider");
    bool lagging = false;
    const std::vector<float> offsets = offsetsPassing([&] {
        if (lagging || !spider || game::GameManagers::gameState != game::GameState::Gameplay) return;
        glm::vec3 p = spider->transform().localPosition();
        spider->transform().setLocalPosition({p.x, p.y, 6.0f});
        lagging = true;
    });
    for (std::size_t i = 0; i < placed_.size(); ++i) {
        if (!placed_[i].eatable) {
            EXPECT_GT(std::abs(offsets[i]), 1.5f) << "strong creature " << i;
        }
    }
}

// A practised player sees strong creatures far off and slides round them; a first-time player
// sees them late, acts later still and runs into most of them.
TEST_F(AutoplayOnTrackTest, AFirstTimerMeetsTheStrongCreaturesAPractisedPlayerSlidesRound) {
    const float lanes[] = {0.0f, 2.5f, -2.5f, 0.0f, 2.5f, -2.5f};
    for (std::size_t i = 0; i < std::size(lanes); ++i)
        placeCreature(70.0 + 45.0 * static_cast<double>(i), lanes[i], false);
    struct Case {
        float skill;
        int mostMet, leastMet;
    };
    for (const Case c : {Case{1.0f, 0, 0}, Case{0.0f, 6, 2}}) {
        const std::vector<float> offsets = offsetsPassing({}, Skill::of(c.skill));
        int met = 0;
        for (std::size_t i = 0; i < placed_.size(); ++i) met += std::abs(offsets[i] - placed_[i].lateral) < 1.8f;
        EXPECT_LE(met, c.mostMet) << "skill " << c.skill;
        EXPECT_GE(met, c.leastMet) << "skill " << c.skill;
    }
}

// A meal on the far side comes into view just as a strong creature stands close ahead in the
// middle: the hand acts a reaction time after the glance, so a crossing planned from where the
// spider was when it looked would start late and run into the middle one.
TEST_F(AutoplayOnTrackTest, APractisedPlayerCrossesOnlyWhereItsHandStillCan) {
    float side = 2.5f;
    for (double along = 60.0; along < 300.0; along += 60.0, side = -side) {
        placeCreature(along, side, true);
        placeCreature(along + 15.0, 0.0f, false);
        placeCreature(along + 50.0, -side, true);
    }
    const std::vector<float> offsets = offsetsPassing({}, Skill::of(1.0f));
    for (std::size_t i = 0; i < placed_.size(); ++i) {
        if (!placed_[i].eatable) {
            EXPECT_GT(std::abs(offsets[i]), 1.8f) << "strong creature " << i;
        }
    }
}

TEST_F(AutoplayOnTrackTest, AMisreadBadgeLooksTheOtherWayRound) {
    placeCreature(60, 0.0f, true);
    placeCreature(80, 0.0f, false);
    struct Case {
        float chance;
        float eatable, strong; // the worth the player sees in each
    };
    for (const Case c : {Case{0.0f, TrackView::eatableValue, TrackView::strongerValue},
                         Case{1.0f, TrackView::strongerValue, TrackView::eatableValue}}) {
        TrackView view;
        view.misreadBadges(c.chance, 5);
        ASSERT_TRUE(view.look(*engine_));
        std::vector<TrackThing> seen, things;
        view.thingsAhead(seen, 100.0f);
        for (const TrackThing& t : seen)
            if (t.ahead > 50.0f && t.ahead < 90.0f) things.push_back(t); // the two placed here
        ASSERT_EQ(things.size(), 2u);
        EXPECT_EQ(things[0].value, c.eatable) << "chance " << c.chance;
        EXPECT_EQ(things[1].value, c.strong) << "chance " << c.chance;
    }
}

TEST_F(AutoplayOnTrackTest, ReportsTheGrowthLevelTheSpidersBadgeLastShowed) {
    // The growth level reported is the number the spider's own badge last showed: it is hidden
    // from the end area on.
    engine::Ref<engine::Text> number;
    for (engine::Text* text : engine_->find("Spider")->getComponentsInChildren<engine::Text>())
        if (text->text == "01") number = text;
    ASSERT_TRUE(number) << "the spider wears a level badge";
    offsetsPassing([&] {
        if (number && game::GameManagers::gameState == game::GameState::Gameplay) number->text = "07";
    });
    ASSERT_FALSE(lines_.empty());
    const std::string& run = lines_.back();
    EXPECT_NE(run.find(" growth 7 "), std::string::npos) << run;
    EXPECT_EQ(run.rfind("run 1: level 1 complete coins ", 0), 0u) << run;
}

} // namespace
