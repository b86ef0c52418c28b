#pragma once
#include "game/economy/game_economy_items.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "platform/ui_pool.h"

namespace game {

/// Flies reward icons across the interface to their counter: an icon pops out of a drifting
/// spawn point with two hops, grows to full size, jumps onto the counter and goes back to the icon
/// pool. Accepts one icon every 0.05 s of real time; a request meanwhile is retried every 0.01 s,
/// so a burst becomes a steady stream.
class IconsAnimator : public engine::Component {
public:
    /// The registered effect: the first created while no live one is registered.
    static engine::Ref<IconsAnimator> Instance() { return instance_; }

    engine::AssetRef<engine::Template> coinIcon, childIcon, shipPartIcon, gemIcon, keyIcon;
    engine::Ref<engine::RectTransform> coinIconRef, childIconRef, shipPartIconRef, gemRef, keyRef;
    engine::Ref<engine::Transform> mainSpawnPos;
    engine::Ref<engine::Transform> parentCanvasPanel;
    /// The template and target chosen for the current request.
    engine::AssetRef<engine::Template> spawnObject;
    engine::Ref<engine::RectTransform> usedRefPoint;
    /// True for 0.05 s of real time after a launch.
    bool inUse = false;

    /// Requests one flying icon of item; returns at once. A deferred request is a real-time
    /// delayed call, dropped with every other tween by killAllTweens.
    void SpawnGemsToUI(GameEconomyItems item);

    void visitFields(engine::Fields& f) override;
    void onCreate() override;
    void onUpdate() override;

private:
    void Launch();
    static inline engine::Ref<IconsAnimator> instance_;
};

} // namespace game
