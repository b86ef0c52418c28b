/*
 * Decides what happens when the spider touches a creature, by comparing their levels. Growth
 * events recolour the badge, and booster events lower the creature's level to the bottom and later
 * bring it back. The contact code therefore needs no booster check: it compares against whatever
 * _level holds at that moment.
 */
#include "game/level/spider_enemy.h"

#include "game/boosters/shield_boost.h"
#include "game/boosters/special_booster.h"
#include "game/core/reference_manager.h"
#include "game/economy/currency_manager.h"
#include "game/feedback/sound_handler.h"
#include "game/feedback/vibration_manager.h"
#include "game/player/spider_handler.h"
#include "game/presentation/camera_state_controller.h"

namespace game {

SPIDER_COMPONENT(SpiderEnemy);

void SpiderEnemy::onCreate() {
    SpiderBase::onCreate();
    // Keeps the saved level equal to _level from the start, so a Reset with no booster before it
    // changes nothing.
    aiLevel = static_cast<int>(_level);
    SpiderHandler::onCharacterUpgrade.add(this, [this](SpiderLevel level) { UpdateText(level); });
    SpecialBooster::onSpecialBoostEnter.add(this, [this] { SetEatable(); });
    SpecialBooster::onSpecialBoostExit.add(this, [this] { Reset(); });
    ShieldBoost::onShieldBoostExit.add(this, [this] { Reset(); });
    ShieldBoost::onShieldBoostEnter.add(this, [this] { SetEatable(); });
}

void SpiderEnemy::onStart() { ShowLevel(); }

void SpiderEnemy::SetLevelAI(SpiderLevel level) {
    _level = level;
    // While a booster holds the creature, aiLevel is left alone and Reset still restores the level
    // saved when the hold began.
    if (!heldByBooster_) aiLevel = static_cast<int>(level);
}

bool SpiderEnemy::CanInteract(SpiderLevel level) { return level >= _level; }

void SpiderEnemy::Interact() {
    _visual->setActive(false);
    _collider->setEnabled(false);
    CurrencyManager::Instance()->CollectCoin(5, true);
}

// Every creature recolours from one event: a creature made without a badge must not stop the rest.
void SpiderEnemy::UpdateText(SpiderLevel level) {
    if (HealthUIHandler* badge = _levelCanvas.get()) badge->UpdateColor(CanInteract(level));
}

void SpiderEnemy::SetEatable() {
    // Saves only on the first hold. For a creature at 3, a second booster would otherwise save the
    // lowered 0 and lose the 3.
    if (!heldByBooster_) aiLevel = static_cast<int>(_level);
    heldByBooster_ = true;
    _level = SpiderLevel::SpiderLevel1;
}

void SpiderEnemy::Reset() {
    _level = static_cast<SpiderLevel>(aiLevel);
    heldByBooster_ = false;
}

void SpiderEnemy::onTriggerEnter(engine::Collider& other) {
    if (canHit) return;
    canHit = true; // whatever entered uses up the one contact
    SpiderHandler* spider = other.gameObject().getComponent<SpiderHandler>();
    if (!spider) return;
    spiderHandler = spider;
    GroundAction(*spider);
}

void SpiderEnemy::GroundAction(SpiderHandler& spider) {
    SoundHandler& sound = *SoundHandler::Instance();
    // Equal levels count as eaten: against a creature at 3, a spider at 2 is hit and one at 3
    // eats. This matches CanInteract, which colours the badge.
    if (spider.currentSpiderLevel < _level) {
        ReferenceManager::Instance()->cameraStateController->ShakeCamera();
        VibrationManager::Instance()->HardVibrate();
        sound.PlayOneShot(sound.HighLevel(), 1.0f);
        spider.UpdateBar(-0.25f);
        spider.HitSpider();
        return;
    }
    sound.PlayOneShot(sound.EnemyEat(), 1.0f);
    VibrationManager::Instance()->HardVibrate();
    spider.eatParticle->play();
    spider.UpdateBar(0.25f);
    gameObject().setActive(false);
    spider.PopSpider();
}

} // namespace game
