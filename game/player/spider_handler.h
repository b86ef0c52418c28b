#pragma once
#include "game/player/spider_canvas_data.h"
#include "game/player/spider_level.h"
#include "game/presentation/growth_feedback.h"
#include "platform/animation.h"
#include "platform/content.h"
#include "platform/effects.h"
#include "platform/engine.h"
#include "platform/tween.h"
#include "platform/ui.h"

#include <vector>

namespace game {

/// The spider's growth: the level, the character form it wears, the growth bar on the gameplay
/// screen (filled in quarters), the level badge, and the eat, hit and spin effects and booster
/// visuals. A full bar raises the level and swaps the form; an empty bar lowers it; an empty bar
/// at the lowest level fails the run.
class SpiderHandler : public engine::Component {
public:
    /// Raised with the spider's level whenever the level or a booster state changes. Emptied when
    /// the handler is destroyed.
    static engine::OwnedEvent<SpiderHandler, SpiderLevel> onCharacterUpgrade;

    engine::Ref<engine::Animator> currentAnimator;
    engine::Ref<engine::GameObject> visual;
    engine::Ref<engine::TweenAnimation> popUpCharacter, shakeCharacter, spinCharacter;
    /// The displayed level number: currentSpiderLevel + 1 after every level change.
    int currentLevelCount = 0;
    SpiderLevel currentSpiderLevel = SpiderLevel::SpiderLevel1;
    engine::Ref<engine::GameObject> currentInsect;
    engine::Ref<engine::Transform> insectHolder;
    engine::Ref<engine::ParticleSystem> eatParticle, endPointEatParticle, deathParticle, food, booster, upgrade;
    engine::Ref<engine::GameObject> shieldParticle;
    engine::Ref<engine::GameObject> inDoor, outDoor;
    engine::Ref<engine::GameObject> levelCanvas;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::TweenAnimation> levelContainer;
    engine::AssetRef<SpiderCanvasData> spiderCanvasDataSheet;
    engine::Ref<engine::Transform> shootTarget;
    /// Optional: the growth bar's hurt and level-up feedback.
    engine::Ref<GrowthFeedback> growthFeedback;

    /// Tweens the growth bar by value over 0.1 s (kept within 0..1) and checks for a level change
    /// when the tween ends; restarts the bar's "Rotate" tween, and on a loss shows the hurt on the
    /// bar. Calls never merge: each tween starts from the fill shown now; after a fail the bar stays
    /// as it is. One tween; no other allocation.
    void UpdateBar(float value);
    /// Level up on a full bar (with a pop: spin, scale punch, upgrade particles, the Upgrade clip),
    /// level down (bar 0.99, the badge counting down) on an empty one, fail on an empty bar at the
    /// lowest level (once per scene).
    void OnCompleteCheckProgression();
    /// Replaces the form with the one for level, sets the level, raises onCharacterUpgrade and
    /// updates the badge. Destroys one object and instantiates one template.
    void UpdateCharacter(SpiderLevel level);
    /// A store pick: UpdateCharacter with index, the Upgrade clip and a hard pulse.
    void ChangeCharacterThroughStore(int index);
    /// Places the badge for Number and shows it with two digits ("07").
    void SetLevelCanvas(int Number);
    /// Shows (true) or hides (false) the level badge.
    void SetLevelCanvasActive(bool active);
    /// Restart the "Spin" tween on popUpCharacter, "Hit" on shakeCharacter, "Pop" on spinCharacter.
    void SpinSpider();
    void HitSpider();
    void PopSpider();
    void UpgradeParticle();
    /// Jumps the visual up and back, swallowing eatObject: spin, EnemyEat clip, hard pulse, eat
    /// particle, +0.25 on the bar, eatObject deactivated.
    void EatAnimation(engine::GameObject& eatObject);
    /// The same with higher jumps, without the spin and the bar.
    void EndEatAnimation(engine::GameObject& eatObject);
    void ApplyShieldBooster();
    void ResetShieldBooster();
    void ApplySpecialBooster();
    void ResetSpecialBooster();
    /// The current form's model instance.
    engine::GameObject* PlayerInsect() const { return currentInsect.get(); }

    /// The badge text of a displayed level: two digits below 10 ("07"), the plain number above.
    static std::string LevelText(int number);

    void visitFields(engine::Fields& f) override;
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    void OnGameStart();
    void OnFail();
    void Fail();
    void KillOtherBarTweens();
    void WearForm(engine::GameObject& model);
    void EatSequence(engine::GameObject& eatObject, float jumpPower, bool feeds);
    std::vector<engine::Tween> barTweens_;
    bool failRequested_ = false;
    bool failed_ = false; // the run failed: the bar stays as it was
};

} // namespace game
