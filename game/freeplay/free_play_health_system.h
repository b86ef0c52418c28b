#pragma once
#include "game/core/singleton_local.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace game {

/// The spider's free-play health: a count of area-boss hits, shown as a bar that empties by one
/// share per hit beside the spider's level number. The hit that reaches totalHitsRequired beats
/// the spider. One per runner scene.
class FreePlayHealthSystem : public engine::Component {
public:
    /// The first one created in the scene; empty (and throwing when used) without one.
    static engine::Ref<FreePlayHealthSystem> Instance() { return instance_; }

    engine::Ref<engine::GameObject> healthObject;
    engine::Ref<engine::Text> levelText;
    /// Restarted at every hit.
    engine::Ref<engine::TweenAnimation> animation;
    /// The bar's fill: 1 at full health, 0 beaten.
    engine::Ref<engine::Image> filler;
    /// The free-play home panel.
    engine::Ref<engine::GameObject> freePlayHome;
    /// The fill one hit removes: 1 / totalHitsRequired from the first frame.
    float fillAmount = 0.0f;
    /// Hits taken so far (starts at the designer's value).
    float HitCount = 0.0f;
    /// Hits that beat the spider; more than 0.
    float totalHitsRequired = 3.0f;

    /// Free play starts: the bar shows with the level number and the runner badge goes.
    void EnableHealthBar();
    /// The shield ended: the bar shows again if free play has started.
    void ResetBar();
    /// Counts one hit; true when this hit beat the spider (and every hit after).
    bool CheckPlayerAlive();
    /// The bar's reaction to one hit.
    void TakeDamage();
    /// Shows the free-play home panel and takes control from the spider.
    void EnableFreePlayHome();
    /// Hides the free-play home panel and gives control back to the free-play behaviour.
    void StartFreePlay();
    /// Waits 3 s, then EnableFreePlayHome and the spider's "Idel" trigger; for scene wiring.
    engine::Routine DelayFreePlayHome();

    void visitFields(engine::Fields& f) override;
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    static inline engine::Ref<FreePlayHealthSystem> instance_;
};

} // namespace game
