/*
 * Turns food and losses into growth. UpdateBar tweens the growth bar, and the end of each tween
 * runs OnCompleteCheckProgression, which reads the fill and levels up, levels down or fails the
 * run. Level changes go through UpdateCharacter, which swaps the model, raises onCharacterUpgrade
 * and updates the badge. barTweens_ keeps the running bar tweens within reach so that a level
 * change or a fail can stop them.
 */
#include "game/player/spider_handler.h"

#include "platform/content.h"
#include "platform/physics.h"

#include "game/core/game_managers.h"
#include "game/core/reference_manager.h"
#include "game/feedback/sound_handler.h"
#include "game/feedback/vibration_manager.h"
#include "game/player/health_ui_handler.h"
#include "game/player/spider_upgrade_manager.h"
#include "game/presentation/growth_feedback.h"
#include "game/presentation/ui_handler.h"

#include <algorithm>

namespace game {

SPIDER_COMPONENT(SpiderHandler);
// The registered name is spelled differently from the class, so renaming the class must leave this
// string alone.
SPIDER_DATA_ASSET_AS(SpiderCanvasData, "SPiderCanvusData");

engine::OwnedEvent<SpiderHandler, SpiderLevel> SpiderHandler::onCharacterUpgrade;

namespace {
engine::Image& growthBar() { return *ReferenceManager::Instance()->uiManager->progressionBar; }
} // namespace

void SpiderHandler::visitFields(engine::Fields& f) {
    // The quoted keys are independent of the member names and some differ in spelling, such as
    // "upGrade" for upgrade and "levelCanvus" for levelCanvas. Renaming a member must not change
    // its key.
    f("currentAnimator", currentAnimator)("visual", visual)("popUpCharacter", popUpCharacter);
    f("shakeCharacter", shakeCharacter)("spinCharacter", spinCharacter)("currentLevelCount", currentLevelCount);
    f("currentSpiderLevel", currentSpiderLevel)("currentInsect", currentInsect)("insectHolder", insectHolder);
    f("eatParticle", eatParticle)("endPointeatParticle", endPointEatParticle)("deathParticle", deathParticle);
    f("food", food)("booster", booster)("upGrade", upgrade)("shieldParticle", shieldParticle);
    f("inDoor", inDoor)("outDoor", outDoor)("levelCanvus", levelCanvas)("levelText", levelText);
    f("levelContainer", levelContainer)("sPiderCanvusDataSheet", spiderCanvasDataSheet)("shootTarget", shootTarget);
    f("growthFeedback", growthFeedback);
}

// Store picks arrive through ChangeCharacterThroughStore, which the spider gallery registers on its
// onSpiderChange for this handler.
void SpiderHandler::onCreate() { barTweens_.reserve(8); }

void SpiderHandler::onStart() {
    GameManagers::onGameplay.add(this, [this] { OnGameStart(); });
    GameManagers::onLevelFail.add(this, [this] { OnFail(); });
}

// A bar step still running would bring the dead spider's form back, or fail the run again.
void SpiderHandler::OnFail() {
    // Killing tweens covers only those that exist now. The flag turns away later calls, such as
    // the +0.25 of an eating jump that reaches its top after the fail.
    failed_ = true;
    KillOtherBarTweens();
}

// The event is static and outlives this handler, so its listeners have to be dropped here.
void SpiderHandler::onDestroy() { onCharacterUpgrade.clear(); }

void SpiderHandler::OnGameStart() {
    if (engine::Animator* animator = currentAnimator.get()) animator->setTrigger("Walk");
}

std::string SpiderHandler::LevelText(int number) { return HealthUIHandler::TwoDigits(number); }

void SpiderHandler::UpdateBar(float value) {
    if (failed_) return;
    UIHandler& ui = *ReferenceManager::Instance()->uiManager;
    engine::Image& bar = *ui.progressionBar;
    // The sum starts from the fill on screen, not from a running tween's target: if a tween from
    // 0.25 to 0.5 has reached 0.3, another +0.25 aims at 0.55. What exceeds a full bar is lost:
    // 0.9 + 0.25 gives 1.0.
    const float target = std::clamp(bar.fillAmount() + value, 0.0f, 1.0f);
    if (GrowthFeedback* feel = growthFeedback.get(); feel && value < 0.0f) feel->Hurt(bar.fillAmount(), target);
    // Finished tweens are dropped before each push, so the list does not grow over the run.
    std::erase_if(barTweens_, [](const engine::Tween& t) { return !t.isActive(); });
    barTweens_.push_back(
        engine::tweenFillAmount(bar, target, 0.1f).setLink(this).onComplete([this] { OnCompleteCheckProgression(); }));
    if (engine::TweenAnimation* rotate = ui.barSprite.get()) rotate->restartById("Rotate");
}

// Another bar tween still running would overwrite the fill this check set and check again.
void SpiderHandler::KillOtherBarTweens() {
    for (engine::Tween& t : barTweens_) t.kill();
    barTweens_.clear();
}

void SpiderHandler::OnCompleteCheckProgression() {
    engine::Image& bar = growthBar();
    const float f = bar.fillAmount();
    // The fill counts as full from 0.99. Other bar tweens are stopped before the fill is reset,
    // and nothing above full carries over to the next level.
    if (f >= 0.99f) {
        KillOtherBarTweens();
        bar.setFillAmount(0.0f);
        // The displayed count is the level's value plus 1, so cast to a level it already names the
        // next one: at a displayed 3 (value 2) this asks for value 3, and UpdateCharacter then
        // sets the count to 4.
        UpdateCharacter(static_cast<SpiderLevel>(currentLevelCount));
        SpinSpider();
        if (GrowthFeedback* feel = growthFeedback.get()) feel->LevelUp(*insectHolder, *levelText);
        if (engine::ParticleSystem* burst = upgrade.get()) burst->play();
        SoundHandler::Instance()->PlayOneShot(SoundHandler::Instance()->Upgrade(), 1.0f);
        VibrationManager::Instance()->MediumVibrate();
        return;
    }
    // A bar between empty and full needs no level change.
    if (f > 0.0f) return;
    if (currentLevelCount > 1) {
        KillOtherBarTweens();
        currentLevelCount -= 1;
        // From a displayed 3 the count drops to 2 and value 1 is requested; UpdateCharacter sets
        // the count to 2 again, so both agree.
        UpdateCharacter(static_cast<SpiderLevel>(currentLevelCount - 1));
        // Set directly, without a tween, so no check runs and the 0.99 is not taken for a full
        // bar. The next loss of 0.25 leads to 0.74 instead of costing another level.
        bar.setFillAmount(0.99f);
        if (GrowthFeedback* feel = growthFeedback.get())
            feel->LevelDown(*levelText, currentLevelCount + 1, currentLevelCount);
        return;
    }
    // The lowest level stays the shown level 1 (the fail screen reads 01), and the run fails once.
    if (failRequested_) return;
    failRequested_ = true;
    // A count of 0, the default before a form has been set, fails without the clip and the pulse.
    if (currentLevelCount == 1) {
        SoundHandler::Instance()->PlayOneShot(SoundHandler::Instance()->Hurdle(), 1.0f);
        VibrationManager::Instance()->MediumVibrate();
    }
    Fail();
}

void SpiderHandler::Fail() {
    GameManagers::changeGameState(GameState::Fail);
    if (engine::GameObject* insect = currentInsect.get()) insect->setActive(false);
    engine::Log::info("fail");
}

void SpiderHandler::UpdateCharacter(SpiderLevel level) {
    // A saved level read back as negative counts as the lowest.
    level = static_cast<SpiderLevel>(std::max(0, static_cast<int>(level)));
    if (engine::GameObject* old = currentInsect.get()) engine::destroy(old);
    engine::GameObject* model = SpiderUpgradeManager::Instance()->UpgradeSpider(level, *insectHolder);
    currentInsect = model;
    currentAnimator = model->getComponentInChildren<engine::Animator>();
    WearForm(*model);
    currentLevelCount = static_cast<int>(level) + 1;
    currentSpiderLevel = level;
    // A form put on outside gameplay, such as a store pick before the run, is not told to walk
    // here; OnGameStart triggers "Walk" on whichever animator is current by then.
    if (engine::Animator* animator = currentAnimator.get(); animator && GameManagers::gameState == GameState::Gameplay)
        animator->setTrigger("Walk");
    // Raised once the form, animator, count and level are all set, so a listener that reads the
    // handler sees the new state. The badge still shows the old number at this point.
    onCharacterUpgrade.raise(currentSpiderLevel);
    SetLevelCanvas(currentLevelCount);
}

// The form templates double as track creatures: worn by the spider, a form keeps only its looks.
// Its badge is hidden and its colliders and bodies go, so it can neither be eaten nor hit the
// spider that wears it.
void SpiderHandler::WearForm(engine::GameObject& model) {
    if (HealthUIHandler* badge = model.getComponentInChildren<HealthUIHandler>(true))
        badge->gameObject().setActive(false);
    for (engine::Collider* collider : model.getComponentsInChildren<engine::Collider>(true)) {
        // Disabled before it is destroyed, so the collider is already off even if destruction is
        // carried out later.
        collider->setEnabled(false);
        engine::destroy(collider);
    }
    for (engine::Rigidbody* body : model.getComponentsInChildren<engine::Rigidbody>(true)) engine::destroy(body);
}

// index is the level's value, not the displayed number: index 0 shows "01". The growth bar keeps
// its fill.
void SpiderHandler::ChangeCharacterThroughStore(int index) {
    UpdateCharacter(static_cast<SpiderLevel>(index));
    SoundHandler::Instance()->PlayOneShot(SoundHandler::Instance()->Upgrade(), 1.0f);
    VibrationManager::Instance()->HardVibrate();
}

void SpiderHandler::SetLevelCanvas(int Number) {
    levelContainer->restart();
    const std::vector<glm::vec3>& positions = spiderCanvasDataSheet->canvasPosition;
    if (!positions.empty()) {
        // With five positions, Number 3 uses entry 2 and Number 9 the last entry, 4. The max comes
        // before the cast because a negative value would wrap to a huge index and pick the last
        // entry instead of the first. The empty check above guards size() - 1 in the same way.
        const std::size_t index = std::min(static_cast<std::size_t>(std::max(Number - 1, 0)), positions.size() - 1);
        levelCanvas->transform().setLocalPosition(positions[index]);
    }
    levelText->text = LevelText(Number);
}

void SpiderHandler::SetLevelCanvasActive(bool active) { levelCanvas->setActive(active); }

void SpiderHandler::SpinSpider() { popUpCharacter->restartById("Spin"); }
void SpiderHandler::HitSpider() { shakeCharacter->restartById("Hit"); }
void SpiderHandler::PopSpider() { spinCharacter->restartById("Pop"); }
void SpiderHandler::UpgradeParticle() { upgrade->play(); }

void SpiderHandler::EatAnimation(engine::GameObject& eatObject) { EatSequence(eatObject, 1.0f, true); }
void SpiderHandler::EndEatAnimation(engine::GameObject& eatObject) { EatSequence(eatObject, 2.0f, false); }

void SpiderHandler::EatSequence(engine::GameObject& eatObject, float jumpPower, bool feeds) {
    engine::Transform& node = visual->transform();
    // Held as a Ref because the object may be destroyed elsewhere while the visual is still
    // rising; the callback checks it before deactivating it.
    engine::Ref<engine::GameObject> eaten(eatObject);
    // The way up aims at the fixed local point (0, 2, 0), and the way down is relative, by -2, so
    // the visual ends at local height 0. The food is swallowed at the top, 0.2 s in, and the whole
    // movement takes 0.4 s.
    engine::tweenLocalJump(node, {0, 2, 0}, jumpPower, 1, 0.2f)
        .setEase(engine::Ease::Linear)
        .setLink(this)
        .onComplete([this, &node, eaten, jumpPower, feeds] {
            if (feeds) SpinSpider();
            engine::tweenLocalJump(node, {0, -2, 0}, jumpPower, 1, 0.2f)
                .setRelative()
                .setEase(engine::Ease::Linear)
                .setLink(this);
            SoundHandler::Instance()->PlayOneShot(SoundHandler::Instance()->EnemyEat(), 1.0f);
            VibrationManager::Instance()->HardVibrate();
            eatParticle->play();
            // Four meals fill an empty bar: 4 x 0.25 = 1.0.
            if (feeds) UpdateBar(0.25f);
            if (engine::GameObject* food = eaten.get()) food->setActive(false);
        });
}

void SpiderHandler::ApplyShieldBooster() {
    shieldParticle->setActive(true);
    // The level is unchanged here, so listeners must accept the event as a refresh too, not only
    // as a level change. The other booster methods raise it the same way.
    onCharacterUpgrade.raise(currentSpiderLevel);
}

void SpiderHandler::ResetShieldBooster() {
    shieldParticle->setActive(false);
    onCharacterUpgrade.raise(currentSpiderLevel);
}

void SpiderHandler::ApplySpecialBooster() { onCharacterUpgrade.raise(currentSpiderLevel); }
void SpiderHandler::ResetSpecialBooster() { onCharacterUpgrade.raise(currentSpiderLevel); }

} // namespace game
