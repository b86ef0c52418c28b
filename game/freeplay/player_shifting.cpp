/*
 * Moves the spider from the finished run into the free-play area. SpiderShifting checks that the
 * switch is allowed and raises the event, then OnLevelComplete clears the finish view and calls
 * PlayerSwitch, which sets up the spider's control and physics, places and enlarges it, and
 * schedules the exit button. Listeners of the event therefore run while the spider is still where
 * the run left it.
 */
#include "game/freeplay/player_shifting.h"

#include "game/core/game_managers.h"
#include "game/core/reference_manager.h"
#include "game/feedback/sound_handler.h"
#include "game/feedback/vibration_manager.h"
#include "game/finish/end_point_updater.h"
#include "game/freeplay/free_play_refusal.h"
#include "game/player/spider_controller.h"
#include "game/presentation/ui_handler.h"
#include "platform/navigation.h"
#include "platform/tween.h"

namespace game {

SPIDER_COMPONENT(PlayerShifting);
SPIDER_CLICK_ACTION(PlayerShifting, SpiderShifting);

engine::OwnedEvent<PlayerShifting> PlayerShifting::OnPlayerInFreePlay;

void PlayerShifting::visitFields(engine::Fields& f) {
    f("spiderController", spiderController)("PlayerSpwanPosition", playerSpawnPosition)("endPoint", endPoint);
    f("nextButton", nextButton)("isPlayerInBounceLeve", isPlayerInBounceLevel);
}

void PlayerShifting::onCreate() {
    // ResetAccordinglyFreePlay uses the spawn point without a test, so a scene lacking one is
    // stopped at creation and not at the switch.
    if (!playerSpawnPosition) RefuseFreePlay(*this, "PlayerShifting", "PlayerSpwanPosition", "no spawn point is set");
}

// The area's walkable ground is baked with the scene, not in the middle of play.
void PlayerShifting::onStart() {
    // Called only for its effect: asking for the mesh gets it built, and the result is not needed
    // here.
    if (playerSpawnPosition) engine::navigation().mesh();
}

// The event is static and outlives the scene, so handlers left in it would carry over into the
// next one.
void PlayerShifting::onDestroy() { OnPlayerInFreePlay.clear(); }

void PlayerShifting::SpiderShifting() {
    if (isPlayerInBounceLevel) return;
    // A second press would spawn a second crowd, and one before the finish would move a spider
    // whose body the run still needs.
    if (startFreePlay || GameManagers::gameState != GameState::Complete) return;
    OnPlayerInFreePlay.raise();
    OnLevelComplete();
    startFreePlay = true;
}

void PlayerShifting::OnLevelComplete() {
    if (EndPointUpdater* end = endPoint.get()) end->gameObject().setActive(false);
    // The complete panel gives way to the free-play view.
    if (UIHandler* screens = ReferenceManager::Instance()->uiManager.get()) screens->ActivatePanel();
    VibrationManager::Instance()->LightVibrate();
    PlayerSwitch();
}

void PlayerShifting::PlayerSwitch() {
    VibrationManager::Instance()->LightVibrate();
    SetSpiderInFreePlay();
    ResetAccordinglyFreePlay();
    EnableNextButton();
}

void PlayerShifting::SetSpiderInFreePlay() {
    SpiderController& spider = *spiderController;
    SpiderHandler& handler = *spider.spiderHandler;
    handler.currentInsect->setActive(true);
    handler.SetLevelCanvasActive(true);
    spider.cameraStateAnimator->setTrigger("FreePlay");
    spider.RunSpiderBehaviour(1);
    engine::Rigidbody& body = *spider.Rigidbody();
    // This replaces the whole set, dropping any position locks left from the run. The next line
    // adds the Y lock, so the spider can move along X and Z but neither turn by physics nor leave
    // its height.
    body.setConstraints(engine::RigidbodyConstraints::FreezeRotation);
    body.setConstraints(body.constraints() | engine::RigidbodyConstraints::FreezePositionY);
    spider.Collider()->setEnabled(true);
    // Physics takes over the body only after its constraints are set and its collider is on.
    body.setIsKinematic(false);
    SoundHandler::Instance()->CheckBGState();
}

void PlayerShifting::ResetAccordinglyFreePlay() {
    SpiderController& spider = *spiderController;
    engine::Transform& t = spider.transform();
    // Detached first, so the scale given below is not multiplied by that of a former parent and
    // the spider no longer follows it.
    t.setParent(nullptr);
    engine::GameObject& insect = *spider.spiderHandler->currentInsect;
    insect.transform().setLocalPosition(glm::vec3(0.0f));
    // Brings the model's own scale back to 1, so a size left from the run does not add to the 2.5
    // that the spider grows to below.
    engine::tweenScale(insect.transform(), 1.0f, 0.1f);
    t.setPosition(playerSpawnPosition->position());
    t.setRotation(playerSpawnPosition->rotation());
    engine::tweenScale(t, 2.5f, 1.0f);
}

void PlayerShifting::EnableNextButton() {
    // Five seconds later the button may no longer exist, so the callback holds a reference and
    // tests it.
    engine::Ref<engine::GameObject> button = nextButton;
    engine::delayedCall(
        5.0f,
        [button] {
            if (engine::GameObject* b = button.get()) b->setActive(true);
        },
        this)
        .setUpdateRealTime();
    SoundHandler& sound = *SoundHandler::Instance();
    sound.PlayOneShot(sound.InDoor(), 1.0f);
}

} // namespace game
