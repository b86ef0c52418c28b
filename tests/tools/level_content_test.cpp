#include "game/level/level_objects_placer.h"
#include "game/level/spider_enemy.h"
#include "platform/spline.h"
#include "tests/support/engine_fixture.h"

#include <algorithm>
#include <map>

using namespace game;

namespace {

// The committed runner levels, as the level scene loads them.
class LevelContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setSink({});
        engine::Log::startCapture();
        engine::EngineSettings settings;
        settings.assetsDir = std::string(SPIDER_SOURCE_DIR) + "/assets";
        engine_ = std::make_unique<engine::Engine>(settings);
    }
    void TearDown() override {
        engine_.reset();
        engine::Log::stopCapture();
        engine::Log::setSink(&engine::Log::printToStdout);
    }
    struct Level {
        double length = 0; // of the curve
        float endMarker = 0;
        std::vector<std::pair<float, int>> creatures; // distance along the track, 0-based level
        std::vector<float> laneOfCreature;
        int hazards = 0;
        int food = 0;
    };
    Level read(int n) {
        engine::GameObject* root =
            engine_->instantiate(*engine_->assets().load<engine::Template>("levels/Level" + std::to_string(n)));
        Level level;
        const auto* curve = root->getComponentInChildren<engine::SplineComputer>();
        level.length = curve->length();
        auto along = [&](glm::vec3 p) { return static_cast<float>(curve->project(p) * level.length); };
        level.endMarker = along(root->getComponent<LevelObjectsPlacer>()->endPointLocation->position());
        for (SpiderEnemy* c : root->getComponentsInChildren<SpiderEnemy>())
            level.creatures.push_back({along(c->transform().position()), static_cast<int>(c->Level())});
        std::sort(level.creatures.begin(), level.creatures.end());
        level.hazards = static_cast<int>(root->transform().find("Hazards")->children().size());
        level.food = static_cast<int>(root->transform().find("Spawned")->children().size()) -
                     static_cast<int>(level.creatures.size());
        EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0) << "level " << n;
        return level;
    }
    // A spider starting at level 0 that eats, row by row, the weakest creature of the row.
    struct Walk {
        int grown = 0;              // levels grown by the end
        float firstStronger = 1e9f; // where it first passes a creature stronger than itself
    };
    static Walk carefulWalk(const Level& level) {
        std::map<int, std::vector<std::pair<float, int>>> rows; // 2-unit buckets along the track
        for (auto c : level.creatures) rows[static_cast<int>(c.first / 2)].push_back(c);
        Walk walk;
        int eaten = 0;
        for (const auto& [row, members] : rows) {
            int weakest = members.front().second;
            for (auto [d, lvl] : members) {
                weakest = std::min(weakest, lvl);
                if (lvl > eaten / 4) walk.firstStronger = std::min(walk.firstStronger, d);
            }
            eaten += weakest <= eaten / 4;
        }
        walk.grown = eaten / 4;
        return walk;
    }
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(LevelContentTest, EveryLevelIsACurvedTrackWithGrowthHazardsFromTheThirdLevelAndAnEndMarker) {
    int previousTop = -1;
    for (int n = 0; n < 20; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const Level level = read(n);
        EXPECT_GE(level.endMarker, 600.0f);
        EXPECT_LE(level.length, 1500.0);
        EXPECT_GT(level.length, level.endMarker + 30.0) << "room past the end marker for the end area";
        EXPECT_EQ(level.hazards > 0, n >= 2);
        EXPECT_GT(level.food, 0);
        const Walk careful = carefulWalk(level);
        EXPECT_GE(careful.grown, 2) << "a careful player grows several levels";
        int top = 0;
        for (auto [d, lvl] : level.creatures) {
            top = std::max(top, lvl);
            EXPECT_LT(d, level.endMarker);
        }
        EXPECT_GE(top, previousTop) << "creatures grow from level to level";
        previousTop = top;
        if (n == 0) EXPECT_GT(careful.firstStronger, level.endMarker / 2) << "level 0 starts gentle";
        else EXPECT_LT(careful.firstStronger, level.endMarker / 2) << "a careless player meets stronger creatures";
    }
}

} // namespace
