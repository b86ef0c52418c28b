/*
 * Checks the bonus content the game ships, first as data and then in play. The first two tests
 * instantiate level templates straight into the engine without loading a scene, and use place() to
 * turn world positions into distances along the track curve, so that gates and objects can be
 * compared on one axis. The last test loads the level scene with chosen saved progress, triggers
 * the gate's reward by hand and looks at what changed in the registry, the saved counter, the
 * render settings and the scene tree.
 */
#include "game/ads/bonus_gate_reward.h"
#include "game/core/database.h"
#include "game/core/reference_manager.h"
#include "game/freeplay/power_system.h"
#include "game/level/cut_fail.h"
#include "game/level/food.h"
#include "game/level/jump.h"
#include "game/level/spider_enemy.h"
#include "game/level/spider_hurdle.h"
#include "game/variants/bonus_level_gates.h"
#include "game/variants/portal_manager.h"
#include "platform/content.h"
#include "platform/render_settings.h"
#include "platform/spline.h"
#include "tests/support/shipped_level.h"

#include <cmath>

using namespace game;

namespace {

using BonusContentTest = ShippedAssetsTest;

// Distance along the template's track curve of where an object stands, and how far beside it.
struct OnTrack {
    // Both are in world units. The second is a plain distance, so it is never negative and does
    // not tell the side.
    double along, off;
};
OnTrack place(const engine::SplineComputer& curve, glm::vec3 at) {
    // The projection is a fraction of the curve, not a distance: 0.25 on a curve 400 long becomes
    // 100 along.
    const double percent = curve.project(at);
    return {percent * curve.length(), glm::length(curve.evaluate(percent).position - at)};
}

TEST_F(BonusContentTest, EveryThirdRunnerLevelHasAnEntryGateOnItsTrackClearOfEverythingOnIt) {
    int gated = 0;
    for (int n = 0; n < 20; ++n) {
        engine::GameObject* root =
            engine::instantiate(*engine::assets().load<engine::Template>("levels/Level" + std::to_string(n)));
        // Levels 1, 4, 7, 10, 13, 16 and 19 leave a remainder of 1, which is where the total of
        // seven after the loop comes from.
        const auto gates = root->getComponentsInChildren<BonusLevelGates>();
        ASSERT_EQ(gates.size(), n % 3 == 1 ? 1u : 0u) << "level " << n;
        if (gates.empty()) continue;
        ++gated;
        EXPECT_TRUE(gates[0]->isPortalEnterGate) << "level " << n;
        const auto& curve = *root->getComponentInChildren<engine::SplineComputer>();
        const OnTrack gate = place(curve, gates[0]->transform().position());
        EXPECT_LT(gate.off, 0.05) << "level " << n << ": the gate stands across the track";
        // Creatures and food are found by component wherever they hang in the level, hazards and
        // pickups as the children of their named containers.
        std::vector<engine::Transform*> things;
        for (auto* c : root->getComponentsInChildren<SpiderEnemy>()) things.push_back(&c->transform());
        for (auto* f : root->getComponentsInChildren<Food>()) things.push_back(&f->transform());
        for (engine::Transform* h : root->transform().find("Hazards")->children()) things.push_back(h);
        for (engine::Transform* p : root->transform().find("Pickups")->children()) things.push_back(p);
        // Only the distance along the track counts, so an object far to one side still fails: a
        // gate at 200 keeps 194 to 206 free across the full width.
        for (const engine::Transform* t : things)
            EXPECT_GT(std::abs(place(curve, t->position()).along - gate.along), 6.0)
                << "level " << n << ": " << t->gameObject().path() << " stands in the gate";
        // No frame is stepped in this loop, so the level is removed on the spot before the next
        // one is built.
        engine_->destroyImmediate(root);
    }
    EXPECT_EQ(gated, 7);
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0);
}

TEST_F(BonusContentTest, EveryBonusTrackOnlyPaysAndEndsInItsExitGate) {
    for (int n = 0; n < 4; ++n) {
        engine::GameObject* root =
            engine::instantiate(*engine::assets().load<engine::Template>("levels/Bonus" + std::to_string(n)));
        const auto& curve = *root->getComponentInChildren<engine::SplineComputer>();
        const auto gates = root->getComponentsInChildren<BonusLevelGates>();
        ASSERT_EQ(gates.size(), 1u) << "bonus track " << n;
        EXPECT_FALSE(gates[0]->isPortalEnterGate);
        // On a track 300 long the gate has to stand between 260 and 290.
        const OnTrack exit = place(curve, gates[0]->transform().position());
        EXPECT_LT(exit.off, 0.05);
        EXPECT_GT(exit.along, curve.length() - 40.0) << "near the end";
        EXPECT_LT(exit.along, curve.length() - 10.0) << "before the end, so the spider reaches it";
        EXPECT_GE(root->getComponentsInChildren<Food>().size(), 40u);
        for (const SpiderEnemy* c : root->getComponentsInChildren<SpiderEnemy>())
            EXPECT_EQ(c->Level(), SpiderLevel::SpiderLevel1) << "every spider eats them";
        // Together with the weakest creatures above, the absence of these three kinds is what
        // makes the track one that only pays.
        EXPECT_TRUE(root->getComponentsInChildren<SpiderHurdle>().empty());
        EXPECT_TRUE(root->getComponentsInChildren<CutFail>().empty());
        EXPECT_TRUE(root->getComponentsInChildren<Jump>().empty());
        engine_->destroyImmediate(root);
    }
}

// The shipped level scene on level 1, whose gate's reward takes the spider onto bonus track 2 (two
// tracks were started before) under that track's fog and sky, and switches the power button off.
TEST_F(BonusContentTest, TheLevelScenesGateRewardBuildsTheBonusTrackOfTheCycle) {
    // Progress has to be in place before the scene loads. Level 1 is one of the gated levels, and
    // a counter of 6 over four bonus tracks leaves 6 % 4 = 2, the index expected below.
    engine_->prefs().setInt("Level", 1);
    engine_->prefs().setInt("PortalLevel", 6);
    engine_->loadScene(1);
    frames(1);
    const ReferenceManager& registry = *ReferenceManager::Instance();
    ASSERT_TRUE(registry.bonusLevelGates);
    ASSERT_TRUE(registry.portalManager);
    const PortalManager& portals = *registry.portalManager;
    EXPECT_EQ(portals.portalLevel.size(), 4u);
    // The reward is reached through its general interface, so this makes sure that the portal
    // manager is the one answering.
    ASSERT_EQ(BonusGateReward::Current(), registry.portalManager.get());
    ASSERT_TRUE(registry.powerSystem);
    // Checked before entering as well, so that the disabled state afterwards can only come from
    // the gate.
    EXPECT_FALSE(registry.powerSystem->Disabled());
    BonusGateReward::Current()->GateBonusEnter();
    EXPECT_TRUE(registry.powerSystem->Disabled()) << "no powers on a bonus track";
    ASSERT_TRUE(portals.loadedLevel);
    EXPECT_EQ(portals.loadedLevel->name(), "Bonus2");
    // Entering moves the saved counter on by one, from 6 to 7, so the following entry would take
    // the next track.
    EXPECT_EQ(Database::PortalLevel(), 7);
    EXPECT_EQ(engine::renderSettings().values().fogColor, portals.portalLevel[2].fogColor);
    EXPECT_EQ(engine::renderSettings().values().sky, portals.portalLevel[2].skyboxMaterial);
    EXPECT_EQ(engine_->find("Follower/Spider"), nullptr) << "the spider left the main follower";
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0);
}

} // namespace
