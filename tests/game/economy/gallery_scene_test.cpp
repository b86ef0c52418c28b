/*
 * Plays through the shipped scenes by clicking their named buttons and checks what the galleries,
 * the try offer and the payout do to the game and to the save file. launch() replaces the engine
 * but keeps the preferences file, so a second call in a test acts like the player starting the
 * game again. Pointers into a scene from before that call are stale; launch() renews store itself.
 */
#include "game/core/game_managers.h"
#include "game/core/reference_manager.h"
#include "game/economy/currency_manager.h"
#include "game/economy/progression_system.h"
#include "game/economy/spider_store_handler.h"
#include "game/player/spider_handler.h"
#include "game/variants/firing_system.h"
#include "platform/content.h"
#include "platform/ui.h"
#include "tests/support/shipped_level.h"
#include "tests/support/temp_dir.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

using namespace game;

namespace {

// The shipped scenes with their galleries and the skin progression, on a save file that outlives
// each launch.
class GallerySceneTest : public ShippedAssetsTest {
protected:
    /// Starts the game on build scene index, with these saved values written first, and waits
    /// for the gallery to set itself up.
    void launch(int index, std::initializer_list<std::pair<const char*, int>> saved = {}) {
        // The old engine goes first, so that two engines do not have the same preferences file
        // open.
        engine_.reset();
        engine::EngineSettings s = shippedSettings();
        s.prefsFile = (data.path() / "prefs.sqlite").string();
        engine_ = std::make_unique<engine::Engine>(s);
        for (const auto& [key, value] : saved) engine_->prefs().setInt(key, value);
        engine_->loadScene(index);
        frames(75);
        store = engine_->findObjectOfType<SpiderStoreHandler>();
        // A failed ASSERT leaves just this helper, not the test that called it; the failure is
        // recorded and the test goes on.
        ASSERT_NE(store, nullptr);
        ASSERT_NE(store->currentGalaryItem.get(), nullptr) << "the gallery set itself up";
    }
    void click(const std::string& name) {
        engine::GameObject* object = engine_->find(name);
        ASSERT_NE(object, nullptr) << name;
        object->getComponent<engine::Button>()->click();
        frames(30);
    }
    int pref(const char* key) { return engine_->prefs().getInt(key); }

    TempDir data;
    SpiderStoreHandler* store = nullptr;
};

} // namespace

TEST_F(GallerySceneTest, APickedSpiderCardChangesTheFormAndItsUnlocksOutliveTheLaunch) {
    launch(1, {{"CharacterUpgradegrabSpeedData", 1}, {"CharacterUpgradeCharcterUpGradeCount", 4}});
    SpiderHandler& spider = *ReferenceManager::Instance()->spiderHandler;
    // Copied as a number because picking a card below changes currentLevelCount to 2, and the
    // relaunch destroys the spider.
    const int level = spider.currentLevelCount;
    ASSERT_GE(level, 3);
    EXPECT_EQ(store->characterItems.size(), 30u);
    EXPECT_EQ(store->GetIndex(), level);
    EXPECT_EQ(pref("Spider03"), 1);
    EXPECT_EQ(pref("Spider04"), level >= 4 ? 1 : 0);
    click("GalleryButton");
    EXPECT_TRUE(store->spiderPanel);
    click("Spider02");
    EXPECT_EQ(spider.currentLevelCount, 2) << "the form of level index 1";
    EXPECT_EQ(spider.currentSpiderLevel, SpiderLevel::SpiderLevel2);
    EXPECT_TRUE(store->ContainId(1));
    click("CloseButton");
    EXPECT_FALSE(store->spiderPanel);

    // No values are passed this time, so what the checks find comes from the file the first launch
    // left.
    launch(1);
    for (int card = 1; card <= level; ++card) EXPECT_EQ(pref(fmt::format("Spider{:02}", card).c_str()), 1) << card;
    EXPECT_EQ(pref("GameStart"), 1);
}

TEST_F(GallerySceneTest, APickedGunCardChangesTheGun) {
    launch(3, {{"WeaponStoreCount", 2}});
    const FiringSystem* firing = engine_->findObjectOfType<FiringSystem>();
    ASSERT_NE(firing, nullptr);
    // The count is 3 once the gallery is set up, and ids start at 0, so the highest unlocked gun
    // has id 2 and Gun02 has id 1.
    EXPECT_EQ(store->GetIndex(), 3);
    click("GalleryButton"); // the cards take their places as the gallery first opens
    EXPECT_TRUE(store->ContainId(2)) << "the highest unlocked gun is the selected card";
    click("Gun02");
    EXPECT_EQ(firing->CurrentGunIndex, 1);
    EXPECT_TRUE(store->ContainId(1));
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0);
}

TEST_F(GallerySceneTest, TheTryOffersContinueControlClaimsTheBonusAndTheNormalSceneFollows) {
    launch(1);
    const int coins = pref("savedcoins");
    CurrencyManager::Instance()->CollectCoin(10); // the run's coins, which the claim multiplies
    GameManagers::changeGameState(GameState::Complete);
    frames(150); // the complete panel shows after a second; the step runs for another
    EXPECT_EQ(pref("Progress"), 1);
    click("TryOffer");
    EXPECT_EQ(pref("cSkin"), 2);
    EXPECT_EQ(engine_->find("ClaimButton"), nullptr) << "the claim gives way to the offer's continue control";
    click("Continue");
    EXPECT_GE(pref("savedcoins"), coins + 10 + 20) << "the run's coins and at least twice them as the bonus";
    // Five seconds leave room for the payout's flying icons and the 3 s pause before it loads the
    // next scene.
    frames(300);
    EXPECT_EQ(engine_->activeScene().buildIndex(), 1) << "a tried skin does not make the next scene the special one";
}
