/*
 * Checks that the shipped race and shooting levels hold what their modes need. Each test
 * instantiates its six level templates without loading a scene, inspects the components found
 * below the root, and finally expects an empty error log. Races are checked together with their
 * separate opponent data sheets, shooting levels together with the fight placed at their end.
 */
#include "game/level/jump.h"
#include "game/variants/fight_ai.h"
#include "game/variants/fight_area.h"
#include "game/variants/race_ai_spider_data_sheet.h"
#include "game/variants/shooting_target.h"
#include "platform/content.h"
#include "platform/spline.h"
#include "tests/support/shipped_level.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace game;

namespace {

// The committed race and shooting levels, as their scenes load them.
class VariantContentTest : public ShippedAssetsTest {
protected:
    // The tests do not destroy what they load, so the six levels of a test stay in the engine side
    // by side; searches therefore start from the returned root.
    engine::GameObject& load(const std::string& path) {
        return *engine::instantiate(*engine::assets().load<engine::Template>(path));
    }
};

TEST_F(VariantContentTest, SixRacesWithTracksJumpPadsAndThreeNamedOpponentsEach) {
    // Summed over all six races, so a single race may do without pads.
    int pads = 0;
    for (int n = 0; n < 6; ++n) {
        engine::GameObject& level = load("levels/Race" + std::to_string(n));
        EXPECT_TRUE(level.getComponentInChildren<engine::SplineComputer>()) << n;
        pads += static_cast<int>(level.getComponentsInChildren<Jump>().size());
        const auto sheet = engine::assets().load<RaceAiSpiderDataSheet>("data/race/Race" + std::to_string(n));
        ASSERT_EQ(sheet->racerSpiderDatas.size(), 3u) << n;
        for (const RacerSpiderData& racer : sheet->racerSpiderDatas) {
            EXPECT_TRUE(racer.RacerSpider) << n;
            EXPECT_FALSE(racer.AiName.empty()) << n;
            EXPECT_GT(racer.Speed, 10.0f) << n;
        }
    }
    EXPECT_GT(pads, 0) << "jump pads, which throw racers too";
    // Capture starts before the engine is created, so this covers start-up and all the loads
    // above.
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0);
}

TEST_F(VariantContentTest, SixShootingLevelsWithTargetsOnTheirLayerAndAFightAtTheEnd) {
    for (int n = 0; n < 6; ++n) {
        engine::GameObject& level = load("levels/Shooting" + std::to_string(n));
        const auto targets = level.getComponentsInChildren<ShootingTarget>();
        EXPECT_GE(targets.size(), 8u) << n;
        int humans = 0;
        for (const ShootingTarget* target : targets) {
            EXPECT_EQ(target->gameObject().layer(), 9) << "bullets meet only the targets' layer";
            EXPECT_GT(target->Health, 0);
            humans += target->isHuman ? 1 : 0;
        }
        // Integer division makes this strict: with 9 targets the limit is 4, so at most 3 may be
        // human.
        EXPECT_LT(humans, static_cast<int>(targets.size()) / 2) << n;
        const FightArea* area = level.getComponentInChildren<FightArea>();
        const FightAi* boss = level.getComponentInChildren<FightAi>();
        // Stops the test here, since both pointers are dereferenced below.
        ASSERT_TRUE(area && boss) << n;
        EXPECT_EQ(boss->Health, 100);
        EXPECT_TRUE(area->particalprefeb && area->hitPoint);
        EXPECT_NE(boss->gameObject().layer(), 9) << "bullets pass the boss";
        const glm::vec3 end = level.transform().find("EndMarker")->position();
        EXPECT_LT(glm::distance(area->transform().position(), end), 0.01f) << "the fight waits where the track ends";
    }
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0);
}

} // namespace
