/*
 * Turns a reward request into an icon that hops at a spawn point and then jumps to its counter.
 * SpawnGemsToUI lets one request through at a time, puts its template and target in spawnObject
 * and usedRefPoint, and calls Launch, which reads both before returning. Several icons can be in
 * the air together, since the gate reopens long before a flight ends.
 */
#include "game/economy/icons_animator.h"

namespace game {

SPIDER_COMPONENT(IconsAnimator);

namespace {
// The interface's y axis points down the screen, so a hop up the screen is a negative height.
constexpr float kPopHeight = -60.0f;
constexpr float kLandingHeight = -5.0f;
} // namespace

void IconsAnimator::visitFields(engine::Fields& f) {
    f("coinIcon", coinIcon)("ChildeIcon", childIcon)("shipPartIcon", shipPartIcon)("gemIcon", gemIcon);
    f("keyIcon", keyIcon)("coinIconRef", coinIconRef)("childIconRef", childIconRef);
    f("shipPartIconRef", shipPartIconRef)("gemRef", gemRef)("keyRef", keyRef)("MainspawnPos", mainSpawnPos);
    f("parentCanvasPanel", parentCanvasPanel);
}

void IconsAnimator::onCreate() {
    if (!instance_) instance_ = this;
}

// Developer shortcut: space asks for one icon of each kind the counters show.
void IconsAnimator::onUpdate() {
    // The four requests fall in one frame: the coin passes at once, while the other three find the
    // gate shut and go through the retry.
    if (!engine::current().input().keyDown("space")) return;
    for (GameEconomyItems item :
         {GameEconomyItems::Coin, GameEconomyItems::Keys, GameEconomyItems::Gems, GameEconomyItems::Children})
        SpawnGemsToUI(item);
}

void IconsAnimator::SpawnGemsToUI(GameEconomyItems item) {
    if (inUse) {
        engine::delayedCall(
            0.01f, [this, item] { SpawnGemsToUI(item); }, this)
            .setUpdateRealTime();
        return;
    }
    inUse = true;
    // The gate reopens on real time, so a slowed or paused game clock cannot hold it shut.
    engine::delayedCall(
        0.05f, [this] { inUse = false; }, this)
        .setUpdateRealTime();
    auto choose = [this](const engine::AssetRef<engine::Template>& icon, const engine::Ref<engine::RectTransform>& to) {
        spawnObject = icon;
        usedRefPoint = to;
    };
    switch (item) {
    case GameEconomyItems::Coin: choose(coinIcon, coinIconRef); break;
    case GameEconomyItems::Children: choose(childIcon, childIconRef); break;
    case GameEconomyItems::ShipPart: choose(shipPartIcon, shipPartIconRef); break;
    case GameEconomyItems::Gems: choose(gemIcon, gemRef); break;
    case GameEconomyItems::Keys: choose(keyIcon, keyRef); break;
    // Clearing both fields keeps an unknown item from launching the icon chosen by the request
    // before it.
    default: choose({}, {}); break;
    }
    if (spawnObject) Launch();
}

// Hop twice where it appears, then grow to full size while jumping onto the counter, then go back
// to the pool: 1.1 s in all.
void IconsAnimator::Launch() {
    engine::Transform& spawn = *mainSpawnPos;
    glm::vec3 from = spawn.position();
    // The offset is written back to the spawn point, so offsets add up: from x = 100, draws of +30
    // and -10 place two icons at 130 and 120.
    from.x += engine::random().range(-40.0f, 40.0f);
    spawn.setPosition(from);

    engine::GameObject* icon = engine::iconPool().spawn(spawnObject, from);
    if (!icon) return;
    engine::Transform& t = icon->transform();
    t.setParent(parentCanvasPanel.get());
    t.setLocalScale(glm::vec3(1.0f));
    if (engine::RectTransform* rect = engine::rectOf(*icon)) rect->takePlacementFromTransform();

    // The callbacks run after this method has returned, and by then a newer request may have
    // overwritten usedRefPoint. They therefore hold their own copy of the target, and a reference
    // to the icon that can be tested in case it is gone.
    const engine::Ref<engine::GameObject> flying(icon);
    const engine::Ref<engine::RectTransform> target = usedRefPoint;
    engine::tweenLocalJump(t, glm::vec3(0.0f), kPopHeight, 2, 0.6f)
        .setRelative()
        .setEase(engine::Ease::Linear)
        .onComplete([flying, target] {
            engine::GameObject* live = flying.get();
            if (!live) return;
            engine::Transform& moving = live->transform();
            engine::tweenScale(moving, 1.0f, 0.5f);
            // The counter's position is read when this jump starts, 0.6 s after launch, so a
            // counter that moved during the hops is still the landing place.
            engine::tweenJump(moving, target->transform().position(), kLandingHeight, 1, 0.5f).onComplete([flying] {
                if (engine::GameObject* landed = flying.get()) engine::iconPool().despawn(landed);
            });
        });
}

} // namespace game
