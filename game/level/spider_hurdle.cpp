/*
 * Ends the run when the spider hits a hurdle, or removes the hurdle if a shield is up. Each hurdle
 * keeps its own copy of the shield state, set by the booster's start and exit events, and the
 * trigger handler picks the outcome from it.
 */
#include "game/level/spider_hurdle.h"

#include "game/boosters/shield_boost.h"
#include "game/core/game_managers.h"
#include "game/core/reference_manager.h"
#include "game/feedback/particle_manager.h"
#include "game/feedback/sound_handler.h"
#include "game/feedback/vibration_manager.h"
#include "game/player/spider_handler.h"
#include "game/presentation/camera_state_controller.h"

namespace game {

SPIDER_COMPONENT(SpiderHurdle);

void SpiderHurdle::onCreate() {
    ShieldBoost::onShieldBoostExit.add(this, [this] { DeactivateShield(); });
    ShieldBoost::onShieldBoostEnter.add(this, [this] { ActivateShield(); });
}

void SpiderHurdle::onTriggerEnter(engine::Collider& other) {
    // Once the run is lost (another hazard in the same step) the spider cannot die again.
    if (isSpiderDead || GameManagers::RunEnded()) return;
    SpiderHandler* spider = other.gameObject().getComponent<SpiderHandler>();
    // Anything without a SpiderHandler is ignored and leaves the hurdle ready for the spider.
    if (!spider) return;
    if (isShield) ShieldAction(*spider);
    else HurdleAction(*spider);
}

void SpiderHurdle::ShieldAction(SpiderHandler& spider) {
    SoundHandler& sound = *SoundHandler::Instance();
    sound.PlayOneShot(sound.Hurdle(), 1.0f);
    VibrationManager::Instance()->HardVibrate();
    ParticleManager::Instance()->PlayParticle(ParticleType::Hit, transform().position());
    spider.shieldParticle->setActive(true);
    // Only this hurdle goes. The shield is not ended here, so others still break until its exit
    // event.
    gameObject().setActive(false);
}

void SpiderHurdle::HurdleAction(SpiderHandler& spider) {
    SoundHandler& sound = *SoundHandler::Instance();
    sound.PlayOneShot(sound.Hurdle(), 1.0f);
    VibrationManager::Instance()->HardVibrate();
    // Set before the state change, so this hurdle already ignores contacts while Fail is being
    // handled.
    isSpiderDead = true;
    spider.deathParticle->play();
    spider.currentInsect->setActive(false);
    ReferenceManager::Instance()->cameraStateController->ShakeCamera();
    GameManagers::changeGameState(GameState::Fail);
}

} // namespace game
