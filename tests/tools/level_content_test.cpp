#include "game/boosters/apply_shield.h"
#include "game/boosters/magnet.h"
#include "game/boosters/speed_booster.h"
#include "game/level/level_objects_placer.h"
#include "game/level/spider_enemy.h"
#include "platform/content.h"
#include "platform/spline.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/shipped_level.h"

#include <algorithm>
#include <map>

using namespace game;

namespace {

// The committed runner levels, as the level scene loads them.
class LevelContentTest : public ShippedAssetsTest {
protected:
    struct Level {
        double length = 0; // of the curve
        float endMarker = 0;
        std::vector<std::pair<float, int>> creatures; // distance along the track, 0-based level
        std::vector<float> laneOfCreature;
        int hazards = 0;
        int food = 0;
        std::vector<float> blockers;                 // distance along the track of hazards and creatures
        std::vector<std::pair<float, char>> pickups; // distance, kind: 'S'peed pad, s'H'ield, 'M'agnet
        std::vector<glm::vec3> endStretch;           // the curve past the end marker, in the marker's frame
        double pastEndMarker = 0;                    // curve length past the end marker
    };
    // Read once for all the tests here: a level is large and the files do not change during a run.
    const Level& read(int n) {
        static std::map<int, Level> cache;
        if (const auto it = cache.find(n); it != cache.end()) return it->second;
        Level& level = cache[n];
        engine::GameObject* root =
            engine::instantiate(*engine::assets().load<engine::Template>("levels/Level" + std::to_string(n)));
        const auto* curve = root->getComponentInChildren<engine::SplineComputer>();
        level.length = curve->length();
        auto along = [&](glm::vec3 p) { return static_cast<float>(curve->project(p) * level.length); };
        const engine::Transform& marker = *root->getComponent<LevelObjectsPlacer>()->endPointLocation;
        level.endMarker = along(marker.position());
        for (SpiderEnemy* c : root->getComponentsInChildren<SpiderEnemy>()) {
            level.creatures.push_back({along(c->transform().position()), static_cast<int>(c->Level())});
            level.blockers.push_back(level.creatures.back().first);
        }
        std::sort(level.creatures.begin(), level.creatures.end());
        level.hazards = static_cast<int>(root->transform().find("Hazards")->children().size());
        for (engine::Transform* h : root->transform().find("Hazards")->children())
            level.blockers.push_back(along(h->position()));
        for (auto* p : root->getComponentsInChildren<SpeedBooster>())
            level.pickups.push_back({along(p->transform().position()), 'S'});
        for (auto* p : root->getComponentsInChildren<ApplyShield>())
            level.pickups.push_back({along(p->transform().position()), 'H'});
        for (auto* p : root->getComponentsInChildren<Magnet>())
            level.pickups.push_back({along(p->transform().position()), 'M'});
        level.pastEndMarker = level.length - level.endMarker;
        const glm::quat back = glm::inverse(marker.rotation());
        for (double d = level.endMarker; d <= level.length; d += 2.5)
            level.endStretch.push_back(back * (curve->evaluate(d / level.length).position - marker.position()));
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
};

TEST_F(LevelContentTest, EveryLevelIsACurvedTrackWithGrowthHazardsFromTheThirdLevelAndAnEndMarker) {
    int previousTop = -1;
    for (int n = 0; n < 20; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const Level& level = read(n);
        EXPECT_GE(level.endMarker, 450.0f) << "a run of 35 s or more";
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

TEST_F(LevelContentTest, BoosterPickupsFromTheSecondLevelStandAloneInTheirRow) {
    std::map<char, int> kinds;
    for (int n = 0; n < 20; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const Level& level = read(n);
        if (n == 0) {
            EXPECT_TRUE(level.pickups.empty()) << "the first level teaches steering and growth only";
            continue;
        }
        EXPECT_GE(level.pickups.size(), 2u);
        EXPECT_LE(level.pickups.size(), 4u);
        for (auto [d, kind] : level.pickups) {
            ++kinds[kind];
            EXPECT_GT(d, 40.0f);
            EXPECT_LT(d, level.endMarker - 30.0f);
            // Nothing else in its row: passing it by or taking it is a free choice.
            for (float b : level.blockers)
                EXPECT_GT(std::abs(b - d), 8.0f) << "pickup at " << d << ", blocker at " << b;
        }
    }
    EXPECT_EQ(kinds.size(), 3u) << "speed pads, shields and magnets all appear";
    for (auto [kind, count] : kinds) EXPECT_GE(count, 10) << kind;
}

// A thrown power aims at the nearest "EnemyBase": each marks a full row of creatures, which a blast
// of 5 units around the marker takes whole.
TEST_F(LevelContentTest, EnemyGroupMarkersStandInTheMiddleOfFullCreatureRows) {
    for (int n = 0; n < 20; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        engine::GameObject* root =
            engine::instantiate(*engine::assets().load<engine::Template>("levels/Level" + std::to_string(n)));
        const std::vector<engine::Transform*>& markers = root->transform().find("EnemyBases")->children();
        EXPECT_GE(markers.size(), n > 0 ? 1u : 0u);
        const std::vector<SpiderEnemy*> creatures = root->getComponentsInChildren<SpiderEnemy>();
        for (const engine::Transform* marker : markers) {
            EXPECT_EQ(marker->gameObject().tag(), "EnemyBase");
            const auto near = std::count_if(creatures.begin(), creatures.end(), [&](const SpiderEnemy* c) {
                return glm::distance(c->transform().position(), marker->position()) < 2.6f;
            });
            EXPECT_GE(near, 3) << marker->gameObject().name() << ": its row's three lanes";
        }
        engine::destroy(root);
        frames(1);
    }
}

TEST_F(LevelContentTest, TheTrackRunsStraightOnAlongTheEndMarkersHeadingForTheEndArea) {
    for (int n = 0; n < 20; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const Level& level = read(n);
        // The end area is 55 units long, its last trigger at 55 past the marker.
        EXPECT_GE(level.pastEndMarker, 57.0);
        EXPECT_LE(level.pastEndMarker, 65.0);
        for (glm::vec3 p : level.endStretch) {
            EXPECT_NEAR(p.x, 0.0f, 0.2f) << "sideways of the marker's heading at " << -p.z;
            EXPECT_NEAR(p.y, 0.0f, 0.01f);
            EXPECT_LE(p.z, 0.01f) << "ahead of the marker, along its -Z";
        }
    }
}

} // namespace
