/*
 * Checks the icon pool, which spawns UI icons from a template and keeps despawned ones for the
 * next spawn. The fixture writes a template into the test assets, loads it and makes a panel that
 * can serve as parent. The tests follow an icon through spawn, despawn and respawn, comparing
 * object identity, the alive and available counts, and the resulting pixel rectangle.
 */
#include "platform/content.h"
#include "platform/ui_pool.h"
#include "tests/platform/ui/ui_fixture.h"

using namespace engine;

namespace {

class IconPoolTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The anchoredPosition of 999 is a decoy: an icon that took its place from the template
        // instead of from the spawn point would land far from the expected rectangles.
        assets.write("icons/coin.json", R"({"name": "Coin", "scale": 0.5, "components": [
            {"type": "RectTransform", "sizeDelta": [40, 40], "anchoredPosition": [999, 999]},
            {"type": "Image", "sprite": "coin"}]})");
        coin = resources().load<Template>("icons/coin");
        panel = rect(canvas(), "Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    }
    AssetRef<Template> coin;
    RectTransform* panel = nullptr;
};

TEST_F(IconPoolTest, DespawnedIconsAreReused) {
    IconPool& pool = iconPool();
    GameObject* first = pool.spawn(coin, {100, 100, 0}, {1, 0, 0, 0}, &panel->transform());
    GameObject* second = pool.spawn(coin, {200, 100, 0}, {1, 0, 0, 0}, &panel->transform());
    ASSERT_NE(first, second);
    EXPECT_EQ(pool.alive(coin), 2);
    pool.despawn(first);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(pool.available(coin), 1);
    // The scale is changed while the icon is parked, so the next spawn has to restore the
    // template's 0.5 itself.
    first->transform().setLocalScale({3, 3, 3}); // a tween left it grown
    GameObject* third = pool.spawn(coin, {300, 400, 0}, {1, 0, 0, 0}, &panel->transform());
    EXPECT_EQ(third, first);
    EXPECT_TRUE(third->activeInHierarchy());
    EXPECT_EQ(third->transform().localScale(), glm::vec3(0.5f)); // the template's scale again
    EXPECT_EQ(pool.alive(coin), 2);
    EXPECT_EQ(pool.available(coin), 0);
}

TEST_F(IconPoolTest, AnIconStaysAtTheWorldPointItWasSpawnedAt) {
    GameObject* fresh = iconPool().spawn(coin, {300, 400, 0}, {1, 0, 0, 0}, &panel->transform());
    frames(1);
    // Spawned at a screen point, not at the template's anchoredPosition; scale 0.5 halves the box.
    EXPECT_EQ(fresh->getComponent<RectTransform>()->screenRect(), (Rect{{290, 390}, {310, 410}}));
    iconPool().despawn(fresh);
    GameObject* reused = iconPool().spawn(coin, {500, 600, 0}, {1, 0, 0, 0}, &panel->transform());
    frames(1);
    // Half of 40 units is a 20 pixel box, so 10 on either side of (500, 600). The reused icon must
    // not keep its earlier place around (300, 400).
    EXPECT_EQ(reused->getComponent<RectTransform>()->screenRect(), (Rect{{490, 590}, {510, 610}}));
}

TEST_F(IconPoolTest, WrongDespawnsAreReportedAndLoseNothing) {
    GameObject* icon = iconPool().spawn(coin, {0, 0, 0});
    iconPool().despawn(icon);
    iconPool().despawn(icon);
    EXPECT_TRUE(logged(LogLevel::Warning, "icon pool: \"Coin\" is already despawned"));
    // Still 1 after two despawns: a second entry would let two later spawns share one object.
    EXPECT_EQ(iconPool().available(coin), 1);
    GameObject* stranger = engine().createObject("Stranger");
    iconPool().despawn(stranger);
    EXPECT_TRUE(logged(LogLevel::Warning, "icon pool: \"Stranger\" was not spawned by the pool; destroyed instead"));
    frames(1);
    EXPECT_EQ(engine().findIncludingInactive("Stranger"), nullptr);
    EXPECT_EQ(iconPool().spawn(AssetRef<Template>(), {0, 0, 0}), nullptr);
    EXPECT_TRUE(logged(LogLevel::Error, "icon pool: spawn of an empty template"));
}

TEST_F(IconPoolTest, IconsDestroyedWithTheirSceneAreForgotten) {
    GameObject* icon = iconPool().spawn(coin, {0, 0, 0}, {1, 0, 0, 0}, &panel->transform());
    iconPool().despawn(icon);
    // The parked icon is still a child of the panel and goes with it. The pool must then drop its
    // pointer, or the next spawn would return a destroyed object.
    engine().destroy(&panel->gameObject());
    frames(1);
    EXPECT_EQ(iconPool().available(coin), 0);
    GameObject* fresh = iconPool().spawn(coin, {0, 0, 0});
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->activeInHierarchy());
}

} // namespace
