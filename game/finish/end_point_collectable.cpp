/*
 * Settles the spider's contact with one end-area creature by comparing levels. A spider below
 * _level has its follow speed set to zero and the game state goes to Complete; otherwise coins are
 * paid and the eat animation is started on this object. Apart from contact, spider upgrades
 * recolour the badge, and a downgrade lowers _level and shows it again.
 */
#include "game/finish/end_point_collectable.h"

#include "game/core/game_managers.h"
#include "game/core/reference_manager.h"
#include "game/economy/currency_manager.h"
#include "game/feedback/sound_handler.h"
#include "game/feedback/vibration_manager.h"
#include "game/player/spider_controller.h"
#include "game/player/spider_handler.h"

namespace game {

SPIDER_COMPONENT(EndPointCollectable);
SPIDER_CLICK_ACTION_AS(EndPointCollectable, DowngradeLevel, "DownGradeLevel");

void EndPointCollectable::checkContent() {
    if (!_levelCanvas && !gameObject().getComponentInChildren<HealthUIHandler>(true))
        throw engine::ContentError("an end-point creature needs a level badge (a HealthUIHandler among its children)");
}

void EndPointCollectable::onCreate() {
    SpiderBase::onCreate();
    // What the spider can eat changes with its level, so each upgrade event has to recolour this
    // badge.
    SpiderHandler::onCharacterUpgrade.add(this, [this](SpiderLevel level) { UpdateText(level); });
}

void EndPointCollectable::onStart() { ShowLevel(); }

void EndPointCollectable::Interact() {
    _visual->setActive(false);
    _collider->setEnabled(false);
    CurrencyManager::Instance()->CollectCoin(5, true);
}

void EndPointCollectable::UpdateText(SpiderLevel level) { _levelCanvas->UpdateColor(CanInteract(level)); }

// There is no level below the first: a downgrade there would leave the creature without one.
void EndPointCollectable::DowngradeLevel() {
    if (_level == SpiderLevel::SpiderLevel1) return;
    // Stepping down by one relies on neighbouring levels having consecutive numeric values.
    _level = static_cast<SpiderLevel>(static_cast<int>(_level) - 1);
    aiLevel = static_cast<int>(_level);
    ShowLevel();
}

void EndPointCollectable::onTriggerEnter(engine::Collider& other) {
    if (canHit) return;
    canHit = true;
    SpiderHandler* spider = other.gameObject().getComponent<SpiderHandler>();
    if (!spider) return;
    spiderHandler = spider;
    // The comparison is strict, so a spider of equal level eats the creature, in agreement with
    // the >= in CanInteract.
    if (spider->currentSpiderLevel < _level) {
        ReferenceManager::Instance()->spiderController->splineMove->followSpeed = 0.0f;
        SoundHandler::Instance()->PlayOneShot(SoundHandler::Instance()->HighLevel(), 1.0f);
        VibrationManager::Instance()->MediumVibrate();
        GameManagers::changeGameState(GameState::Complete);
        return;
    }
    spider->endPointEatParticle->play();
    CurrencyManager::Instance()->CollectCoin(5, true);
    spider->food->play();
    spider->EndEatAnimation(gameObject());
}

} // namespace game
