// The committed look templates: every one loads and instantiates, stays within its shape budget,
// carries nothing but presentation, and the creatures' gaits reach their legs.
#include "game/presentation/creature_gait.h"
#include "platform/content.h"
#include "platform/content/template.h"
#include "platform/effects.h"
#include "platform/engine.h"
#include "platform/physics.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The list serves two ways: each name must load as a template, and each entry in the looks folder
// must be on it. A new look therefore needs both its file and its name here. It holds 82 names: 30
// spider forms and 30 creatures numbered 01 to 30 with a leading zero, 11 foods and 11 places.
std::vector<std::string> namedLooks() {
    std::vector<std::string> names;
    char name[32];
    for (int n = 1; n <= 30; ++n) {
        std::snprintf(name, sizeof name, "SpiderForm%02d", n);
        names.push_back(name);
        std::snprintf(name, sizeof name, "Creature%02d", n);
        names.push_back(name);
    }
    for (const char* kind : {"Grapes", "RedGrapes", "Orange", "Lime", "Orange_Quarter", "WaterMelon", "Brain", "Fish",
                             "Pineapple", "Diamond", "Skull"})
        names.push_back(std::string("Food_") + kind);
    for (const char* place : {"Hurdle", "Cutter", "JumpPad", "Gate", "EndArea", "House", "Coin", "Pedestrian01",
                              "Pedestrian02", "Pedestrian03", "Arrow"})
        names.push_back(place);
    return names;
}

class LooksTest : public ::testing::Test {
protected:
    // Logging is silenced and captured before the engine exists, so messages from its construction
    // are captured too.
    void SetUp() override {
        engine::Log::setSink({});
        engine::Log::startCapture();
        engine::EngineSettings s;
        s.assetsDir = std::string(SPIDER_SOURCE_DIR) + "/assets";
        engine_ = std::make_unique<engine::Engine>(s);
    }
    // The engine goes first, while the capture still runs and the sink is still empty, so whatever
    // it logs while shutting down stays out of the test output.
    void TearDown() override {
        engine_.reset();
        engine::Log::stopCapture();
        engine::Log::setSink(&engine::Log::printToStdout);
    }
    // Reads from the real assets folder set in SetUp. Callers only borrow the returned object and
    // never delete it.
    engine::GameObject* make(const std::string& look) {
        auto t = engine::assets().load<engine::Template>("templates/looks/" + look);
        return engine::instantiate(*t);
    }
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(LooksTest, EveryNamedLookInstantiatesWithinItsBudgetAndWithoutGameplayParts) {
    for (const std::string& look : namedLooks()) {
        SCOPED_TRACE(look);
        engine::GameObject* root = nullptr;
        // A failed ASSERT ends the whole test, so the looks after a broken one go unchecked in
        // that run; the trace names the one that stopped it.
        ASSERT_NO_THROW(root = make(look));
        ASSERT_NE(root, nullptr);
        // The root object inside the template must carry the same name as its file.
        EXPECT_EQ(root->name(), look);
        EXPECT_EQ(root->getComponentInChildren<engine::Collider>(true), nullptr);
        EXPECT_EQ(root->getComponentInChildren<engine::Rigidbody>(true), nullptr);
        const auto shapes = root->getComponentsInChildren<engine::MeshRenderer>(true);
        EXPECT_GE(shapes.size(), 3u);
        EXPECT_LE(shapes.size(), 40u);
    }
    // One step after the loop gives the looks their first frame together. The per-look trace is
    // gone by then, so an error here has to be traced through the log text.
    engine_->step(1.0f / 60.0f);
    EXPECT_FALSE(engine::Log::contains(engine::LogLevel::Error, "")) << "no component failed on its first frame";
}

TEST_F(LooksTest, NoLookIsLeftOverInTheFolder) {
    const std::vector<std::string> named = namedLooks();
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(SPIDER_SOURCE_DIR) + "/assets/templates/looks")) {
        // The stem drops the extension, so Coin.json is looked up as Coin. The iterator does not
        // descend, so a subfolder would itself be compared as a name.
        const std::string stem = entry.path().stem().string();
        EXPECT_NE(std::find(named.begin(), named.end(), stem), named.end()) << stem << " is not a look the game names";
    }
}

TEST_F(LooksTest, CreaturesWalkOnTheirLegsAndSpidersHaveEight) {
    for (const std::string& look : namedLooks()) {
        // rfind with position 0 can match only at the start of the string, which makes it a prefix
        // test.
        const bool spider = look.rfind("SpiderForm", 0) == 0, creature = look.rfind("Creature", 0) == 0;
        if (!spider && !creature) continue;
        SCOPED_TRACE(look);
        engine::GameObject* root = make(look);
        auto* gait = root->getComponent<game::CreatureGait>();
        ASSERT_NE(gait, nullptr);
        ASSERT_NE(root->getComponent<engine::Animator>(), nullptr);
        // The gait must be wired to the animator on its own root, not merely to some animator.
        EXPECT_EQ(gait->animator.get(), root->getComponent<engine::Animator>());
        EXPECT_TRUE(gait->rig);
        // This loop checks only the legs that are listed; the count is pinned for spiders alone,
        // as creatures may differ in theirs.
        for (const game::GaitLeg& leg : gait->legs) EXPECT_TRUE(leg.leg) << "a leg path that does not resolve";
        if (spider) {
            EXPECT_EQ(gait->legs.size(), 8u);
        }
    }
}

} // namespace
