/*
 * Moves each arriving racer onto a podium spot and ends the race at the third arrival. The trigger
 * handler takes the racer out of its normal movement and hands it to Action, which picks the spot
 * from PlacementCount, starts the jump and counts the arrival. That count decides when EndRace
 * runs, and EndRace hides the opponents still in AllAis, so an arriving opponent has to leave that
 * list before Action is called.
 */
#include "game/variants/race_end_point.h"

#include "game/core/game_managers.h"
#include "game/core/reference_manager.h"
#include "game/feedback/sound_handler.h"
#include "game/feedback/vibration_manager.h"
#include "game/player/spider_controller.h"
#include "game/variants/designer_error.h"
#include "game/variants/placement_holder.h"
#include "game/variants/racer_ai.h"
#include "platform/animation.h"
#include "platform/content.h"
#include "platform/spline.h"

#include <algorithm>

namespace game {

SPIDER_COMPONENT(RaceEndPoint);

void RaceEndPoint::visitFields(engine::Fields& f) {
    f("placementPosition", placementPosition)("AllAis", AllAis)("placementParticle", placementParticle);
    f("placement", placement)("flag1", flag1)("flag2", flag2)("jumpHight", jumpHeight)("jumpSpeed", jumpSpeed);
    f("winnerParticle", winnerParticle);
}

void RaceEndPoint::onCreate() {
    // Action clamps the spot index to size() - 1, which on an empty list would wrap around to a
    // huge number.
    if (placementPosition.empty()) RefuseDesignerError(*this, "placementPosition", "has no podium spots");
}

void RaceEndPoint::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& arriving = other.gameObject();
    if (SpiderController* player = arriving.getComponent<SpiderController>()) {
        engine::Transform& spider = player->transform();
        // With no parent the spider is no longer carried along, and the jump tween alone decides
        // where it goes.
        spider.setParent(nullptr, true);
        // Off its follower the steering would read world positions as lane offsets.
        player->StopController();
        if (engine::Animator* cameraStates = player->cameraStateAnimator.get()) cameraStates->setTrigger("EndPointCam");
        if (PlacementHolder* label = arriving.getComponent<PlacementHolder>()) label->CanvusHide();
        Action(spider);
        // A kinematic body ignores gravity and contact forces, which would otherwise pull against
        // the jump tween.
        if (engine::Rigidbody* body = player->Rigidbody()) body->setIsKinematic(true);
        // The player's branch has no arrived flag, so a second trigger entry would count as a
        // second arrival; with the collider off the spider makes no further contacts.
        if (engine::Collider* own = player->Collider()) own->setEnabled(false);
        if (engine::SplineFollower* follower = player->splineMove.get()) follower->followSpeed = 0.0f;
        if (SpiderHandler* growth = player->spiderHandler.get())
            if (engine::Animator* animator = growth->currentAnimator.get()) animator->setTrigger("Idle");
        engine::tweenScale(spider, 2.0f, 1.0f);
    }
    // CanUpdate doubles as the arrived flag: it is set on the first entry, so a repeated one
    // neither counts the racer again nor takes a second spot.
    if (RacerAi* racer = arriving.getComponent<RacerAi>(); racer && !racer->CanUpdate) {
        engine::Log::info("JumpAi");
        racer->CanUpdate = true;
        // AllAis lists the opponents' root objects, so the entry to remove is the racer's parent
        // and not its own transform.
        engine::Transform* root = racer->transform().parent();
        if (engine::SplineFollower* follower = racer->splineMove.get()) engine::destroy(follower);
        if (engine::Rigidbody* body = racer->Rigidbody()) engine::destroy(body);
        if (engine::Collider* own = racer->collider.get()) own->setEnabled(false);
        racer->SetSpideridel();
        racer->HidePlacement();
        engine::tweenScale(racer->transform(), 2.0f, 1.0f);
        // This must come before Action: if this is the third arrival, Action runs EndRace at once,
        // and a racer still listed would be switched off in the middle of its jump.
        std::erase_if(AllAis, [root](const engine::Ref<engine::Transform>& ai) { return ai.get() == root; });
        Action(racer->transform());
    }
}

void RaceEndPoint::Action(engine::Transform& racer) {
    if (placementPosition.empty()) return; // refused at creation; the program is ending
    VibrationManager::Instance()->LightVibrate();
    SoundHandler& sound = *SoundHandler::Instance();
    sound.PlayOneShot(sound.Placement(), 1.0f);
    // With three spots the counts 0, 1 and 2 give spots 0, 1 and 2, and a fourth arrival gives
    // min(3, 2) = 2, the last spot again.
    const std::size_t spot = std::min(static_cast<std::size_t>(PlacementCount), placementPosition.size() - 1);
    // The effect lists may be shorter than the podium; a spot beyond their end gives an empty
    // reference, which the landing callback skips.
    engine::Ref<engine::ParticleSystem> landed = spot < placementParticle.size() ? placementParticle[spot] : nullptr;
    engine::Ref<engine::GameObject> mark = spot < placement.size() ? placement[spot] : nullptr;
    engine::tweenJump(racer, placementPosition[spot]->position(), jumpHeight, 1, jumpSpeed)
        .setEase(engine::Ease::Linear)
        .onComplete([landed, mark] {
            if (engine::ParticleSystem* burst = landed.get()) burst->play();
            if (engine::GameObject* shown = mark.get()) shown->setActive(true);
        });
    // Counted at take-off and not on landing, so a racer that arrives while another is still in
    // the air gets the next spot.
    ++PlacementCount;
    if (PlacementCount >= kArrivalsToEnd && !raceEnded_) EndRace();
}

void RaceEndPoint::EndRace() {
    raceEnded_ = true;
    // With four opponents and the player in the first three, two opponents are still listed here
    // and disappear.
    for (const engine::Ref<engine::Transform>& ai : AllAis)
        if (engine::Transform* still = ai.get()) still->gameObject().setActive(false);
    if (engine::ParticleSystem* burst = winnerParticle.get()) burst->play();
    if (engine::TweenAnimation* flag = flag1.get()) flag->restart();
    if (engine::TweenAnimation* flag = flag2.get()) flag->restart();
    engine::delayedCall(
        1.0f,
        [] {
            // A hazard in this second has failed the run: it stays failed.
            if (GameManagers::gameState != GameState::Gameplay) return;
            GameManagers::changeGameState(GameState::Complete);
            if (SpiderHandler* spider = ReferenceManager::Instance()->spiderHandler.get())
                if (engine::GameObject* model = spider->currentInsect.get()) model->setActive(true);
        },
        this)
        .setUpdateRealTime();
}

} // namespace game
